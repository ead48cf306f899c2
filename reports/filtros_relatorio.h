#pragma once

#include <QComboBox>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPlainTextEdit;

// The standard filters of the report screens.

// The lookup a memo filter opens: its SQL (a "SEL" column, then the value and the columns shown,
// titled by their double-quoted aliases), the order column and the bound parameters. The SQL
// should leave out the values the memo already holds, read back from velta.clausula_in under the
// memo's key (written just before the lookup opens).
struct PesquisaFiltro {
    QString sql;
    QString ordem;
    QVector<QPair<QString, QVariant>> parametros;
};

// Picks several values through a lookup: the module's multiple-selection dialog unless a test put
// another in place.
class SelecaoMultipla {
public:
    virtual ~SelecaoMultipla() = default;
    // The values (first data column) of the ticked rows, or nothing when the user cancelled.
    virtual std::optional<QStringList> seleciona(QWidget* pai, const PesquisaFiltro& pesquisa) = 0;
    // One value (the first column of the chosen row) through the report lookup, or nothing when
    // the user cancelled.
    virtual std::optional<QString> selecionaUm(QWidget* pai, const PesquisaFiltro& pesquisa);
};
SelecaoMultipla& selecaoMultipla();
void defineSelecaoMultipla(SelecaoMultipla* outra);  // nullptr: the module's dialog again

// "Linha Produção": the active slaughter lines the user may see, the current company's first.
class FiltroLinhaProducao : public QComboBox {
    Q_OBJECT
public:
    explicit FiltroLinhaProducao(QWidget* parent = nullptr);
    // "<Todas>" (0) leads the list.
    void defineTodas(bool todas) { todas_ = todas; }
    // Reads the lines (those of one company when given and not 0) and selects the first one.
    void carrega(const QVariant& codigoEmpresa = {});
    QVariant idLinha() const;
    QVariant codigoEmpresa() const;
    void selecionaLinha(const QVariant& id);

private:
    bool todas_ = false;
};

// "Empresa": "(NN) name", the current company preset.
class FiltroEmpresa : public QComboBox {
    Q_OBJECT
public:
    explicit FiltroEmpresa(QWidget* parent = nullptr);
    // "<Todas>" (0) leads the list.
    void defineTodas(bool todas) { todas_ = todas; }
    void carrega();
    QVariant codigoEmpresa() const { return currentData(); }

private:
    bool todas_ = false;
};

// A memo listing the picked values, its lookup button (F3 in the memo) and a label that reads
// "<Todas>" when the list is empty (every value). The values reach SQL through velta.clausula_in
// under the memo's key.
class FiltroMemo : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Numero, Texto };
    // pesquisa gives the lookup to open, or nothing (after its own warning) when it cannot open.
    FiltroMemo(const QString& titulo, int chave, Tipo tipo,
               std::function<std::optional<PesquisaFiltro>()> pesquisa, QWidget* parent = nullptr);

    const QList<QVariant>& valores() const { return valores_; }
    void defineValores(const QList<QVariant>& valores);
    bool todas() const { return valores_.isEmpty(); }
    int chave() const { return chave_; }
    QPlainTextEdit* memo() const { return memo_; }
    QLabel* rotulo() const { return rotulo_; }
    // Refills the memo's key of the multi-value table with the picked values.
    void gravaClausulaIn() const;
    // Writes the held values under the key, opens the lookup and appends the chosen values.
    void abreSelecao();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void atualiza();

    int chave_;
    Tipo tipo_;
    std::function<std::optional<PesquisaFiltro>()> pesquisa_;
    QList<QVariant> valores_;
    QPlainTextEdit* memo_;
    QLabel* rotulo_;
};
