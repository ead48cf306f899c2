#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

// The standard filters of the report screens.

struct OpcaoFiltro {
    QVariant valor;
    QString descricao;
};

// Picks several values from a list (the multi-selection lookup). The module's own simple dialog
// serves until another one is put in place.
class SelecaoMultipla {
public:
    virtual ~SelecaoMultipla() = default;
    // The chosen values, or false when the user cancelled.
    virtual bool seleciona(QWidget* pai, const QString& titulo, const QVector<OpcaoFiltro>& opcoes,
                           QList<QVariant>& escolhidos) = 0;
};
SelecaoMultipla& selecaoMultipla();
void defineSelecaoMultipla(SelecaoMultipla* outra);  // nullptr: the simple dialog again

// Reads a report SQL resource (":/relatorios/...") as text.
QString sqlRelatorio(const QString& recurso);

// "Linha Produção": the active slaughter lines the user may see, the current company's first.
class FiltroLinhaProducao : public QComboBox {
    Q_OBJECT
public:
    explicit FiltroLinhaProducao(QWidget* parent = nullptr);
    // Reads the lines and selects the first one.
    void carrega();
    QVariant idLinha() const;
    QVariant codigoEmpresa() const;
    void selecionaLinha(const QVariant& id);
};

// "Empresa": "(NN) name", the current company preset.
class FiltroEmpresa : public QComboBox {
    Q_OBJECT
public:
    explicit FiltroEmpresa(QWidget* parent = nullptr);
    void carrega();
    QVariant codigoEmpresa() const { return currentData(); }
};

// A memo listing the picked values, its lookup button and a label that reads "<Todas>" when the
// list is empty (every value). The values reach SQL through velta.clausula_in.
class FiltroMemo : public QWidget {
    Q_OBJECT
public:
    FiltroMemo(const QString& titulo, std::function<QVector<OpcaoFiltro>()> opcoes, QWidget* parent = nullptr);

    const QList<QVariant>& valores() const { return valores_; }
    void defineValores(const QList<QVariant>& valores);
    bool todas() const { return valores_.isEmpty(); }
    // Refills key `chave` of the multi-value table with the picked values.
    void gravaClausulaIn(int chave) const;
    void abreSelecao();

private:
    void atualiza();

    QString titulo_;
    std::function<QVector<OpcaoFiltro>()> opcoes_;
    QList<QVariant> valores_;
    QPlainTextEdit* memo_;
    QLabel* rotulo_;
};
