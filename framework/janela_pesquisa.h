#pragma once

#include "framework/logica_pesquisa.h"

#include <QAbstractTableModel>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

// The rows of a lookup for its grid: read-only except the selection column SEL (a check box),
// rows whose active flag is not 1 in red when the flag is in use.
class ModeloPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloPesquisa(LogicaPesquisa* logica, QObject* parent = nullptr);
    void recarrega();
    bool pintaInativos = false;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;

    bool marcada(int linha) const;
    void marca(int linha, bool sim);

private:
    LogicaPesquisa* logica_;
};

enum class EstiloPesquisa { pgSingle, pgWordSearch };

// The window every lookup dialog shares: toolbar ("&OK", "&Cancela", "&Localizar", hidden
// "&Tabela"), the search bar (column, operator, text, case), the grid. F3 searches, Enter accepts
// (inside the search text: searches, then goes to the grid), Esc cancels, a double click accepts.
class JanelaPesquisa : public QDialog {
    Q_OBJECT
public:
    explicit JanelaPesquisa(QWidget* parent = nullptr);

    LogicaPesquisa logica;
    ModeloPesquisa* modelo;

    QToolButton* B_Ok;
    QToolButton* B_Cancela;
    QToolButton* B_Localizar;
    QToolButton* B_Tabela;
    QFrame* Panel_Pesquisa;
    QComboBox* cbCampos;
    QComboBox* cbOperador;
    QLineEdit* edtPesquisa;
    QRadioButton* rbMaiusculas;
    QRadioButton* rbMinusculas;
    QRadioButton* rbIdentico;
    QFrame* Panel_Situacao;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* Panel_Selecao;
    QToolButton* B_SelecionarTodos;
    QToolButton* B_DesmarcarTodos;
    QToolButton* B_InverterSelecao;
    QTableView* Grade;

    // Runs the search with the bar's choices; with regraUnica, a single row is accepted at once.
    virtual void Localizar(bool regraUnica = true);
    int linhaAtual() const;
    // Ticks, clears or flips every row shown, then returns to the current row.
    void marcaTodas(int modo);   // 1 tick, 0 clear, -1 flip

protected:
    // Prepares the window for an Open: runs the query, fills the column list, picks defaults.
    void prepara(const QString& sql, EstiloPesquisa estilo, int operadorDe1, int colunaDe1);
    virtual void aceita();
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    SituacaoPesquisa situacao() const;
    CaixaPesquisa caixa() const;
    bool multipla_ = false;
};
