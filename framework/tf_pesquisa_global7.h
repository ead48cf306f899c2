#pragma once

#include "framework/janela_pesquisa.h"

// The single-value lookup (module-wide instance, and the lookup button's own TF_PesquisaGlobal_kx).
class TF_PesquisaGlobal7 : public JanelaPesquisa {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget* parent = nullptr);

    // Shows the rows of sql; true with the value of column resultado (from 1) of the chosen row,
    // false (valor Null) when cancelled. The caller's own parameters are bound, never pasted.
    bool Open(const QString& sql, int resultado, QVariant& valor, const QString& ordem = {},
              EstiloPesquisa estilo = EstiloPesquisa::pgWordSearch, int operadorPadrao = 3,
              int colunaPadrao = 1, const QVector<QPair<QString, QVariant>>& parametros = {});

protected:
    void aceita() override;
    bool aceito_ = false;
};

// The lookup of the data-aware lookup button: one per button, same window and rules.
// With registrosPorBusca -1 (client mode) the rows are fetched once and every change of the
// search text filters them at once, without asking the database again.
class TF_PesquisaGlobal_kx : public TF_PesquisaGlobal7 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal_kx(QWidget* parent = nullptr);
    int registrosPorBusca = -1;
    void Localizar(bool regraUnica = true) override;

private:
    void filtraNoCliente();
};
