#pragma once

#include <QDialog>
#include <QKeySequence>
#include <functional>

class ConjuntoEditavel;
class QFrame;
class QMenu;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The root of every screen: the white toolbar strip across the top, Enter moving to the next
// control (column by column inside a grid), the field-flag helpers of editable data sets.
// Screens put their controls in Corpo.
class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Corpo;
    QVBoxLayout* layoutCorpo() const;

    // A flat toolbar button, 70 x 26, the glyph above a bold navy caption, with its hint.
    QToolButton* adicionaBotao(const QString& nome, const QString& legenda, const QString& dica,
                               const QIcon& icone);
    // Shows or hides a toolbar button (its place in the toolbar goes with it).
    void mostraBotao(QToolButton* botao, bool visivel);
    // A context-menu item whose shortcut works while the window has focus.
    QAction* adicionaItem(QMenu* menu, const QString& legenda, const QKeySequence& atalho,
                          const std::function<void()>& acao);

    static void SetFlagField(ConjuntoEditavel& conjunto, const QStringList& campos, int flags);
    static void SetFlagKey(ConjuntoEditavel& conjunto, const QStringList& chaves);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    // The window's pop-up menu (set by each base).
    QMenu* menuContexto = nullptr;

private:
    bool trataEnter(QWidget* foco);
};
