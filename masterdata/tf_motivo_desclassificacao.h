#pragma once

#include "framework/tcf_detail_grid7.h"
#include "framework/tcf_entry_grid7.h"
#include "masterdata/motivo_desclassificacao.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// "Motivo Desclassificação": the reasons of the chosen status; new, edit (also a double click)
// and delete; the print preview of the list.
class TF_MotivoDesclassificacao : public TCF_EntryGrid7 {
    Q_OBJECT
public:
    explicit TF_MotivoDesclassificacao(QWidget* parent = nullptr);

    QRadioButton* rbAtivos;
    QRadioButton* rbInativos;
    MotivosDesclassificacao& logica() { return logica_; }

    // Reopens the list with the status chosen; keeps the reason current when it is still listed.
    void abreLista(const QString& manterSigla = {});
    QString siglaAtual() const;

private:
    void novo();
    void altera();
    void exclui();
    void editaMotivo(const MotivoDesclassificacao& motivo);

    MotivosDesclassificacao logica_;
};

// "Detalhe Motivo Desclassificação": one reason, its visibility points, its rule per origin and
// slaughter destination, and the products it releases in the quartering.
class TF_MotivoDesclassificacaoDetalhe : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_MotivoDesclassificacaoDetalhe(MotivosDesclassificacao& logica, const MotivoDesclassificacao& motivo,
                                     QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtSigla;
    QLineEdit* edtDescricao;
    QLineEdit* edtSiglaEtiqueta;
    QCheckBox* chkInterno;
    QCheckBox* chkAtivo;
    QCheckBox* chkTodos;
    std::array<QCheckBox*, QuantidadePontos> chkPontos{};
    QTabWidget* pgDetalhe;
    QTableWidget* grdProcedencia;
    QTableWidget* grdDestino;
    QTableWidget* grdProdutos;
    QPushButton* btnIncluirProduto;
    QPushButton* btnExcluirProduto;

    const MotivoDesclassificacao& motivo() const { return motivo_; }
    // Saves as "&Grava" does, without closing; the outcome of the save.
    MotivosDesclassificacao::Gravacao grava();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void carrega(const MotivoDesclassificacao& motivo);
    void ajustaSigla();
    void preencheRegras();
    void preencheProdutos();
    void leTela();
    void clicaTodos();
    void travaPontos();
    void gravaEFecha();
    void gravaENovo();
    void incluiProduto();
    void excluiProduto();
    bool gravaPendente();
    QVector<RegraDestino> leRegras(const QTableWidget* grade, const QVector<RegraDestino>& lidas, bool procedencia) const;

    MotivosDesclassificacao& logica_;
    MotivoDesclassificacao motivo_;
    QVector<RegraDestino> procedencias_;
    QVector<RegraDestino> destinos_;
    bool carregando_ = false;
    bool alterado_ = false;
};
