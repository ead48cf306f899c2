#pragma once

#include "framework/tcf_detail_grid7.h"
#include "framework/tcf_entry_grid7.h"

class QLabel;
class QLineEdit;
class TkxDataControl;
class TkxDBEdit;
class TkxFiltro;
class TkxPesquisa;

// The companies the module works for: a list with filter, lookups, insert / change / delete
// through the detail window, and the list's print preview.
class TF_CadastroEmpresa : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_CadastroEmpresa(QWidget* parent = nullptr);

    TkxFiltro* kxFiltro;
    QLineEdit* edtCodigo;
    QLabel* lblEmpresa;
    TkxPesquisa* kxPesquisaEmpresa;
    QLineEdit* edtNome;
    TkxDataControl* kxDataControl;

private:
    void localiza();
};

// The detail window of one company.
class TF_CadastroEmpresaDetalhe : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_CadastroEmpresaDetalhe(ConjuntoEditavel* empresas, QWidget* parent);

    TkxDBEdit* edtCodigoEmpresa;
    TkxDBEdit* edtRazaoSocial;
    TkxDBEdit* edtNomeFantasia;
    TkxDBEdit* edtCgc;
    TkxDBEdit* edtCidade;
    TkxDBEdit* edtUf;
};
