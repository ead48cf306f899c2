#pragma once

#include <QFrame>
#include <functional>

class ConjuntoEditavel;
class QToolButton;

// The filter strip at the top of grid screens: the screen puts its filter fields on it; the search
// button (F9 on the base forms) runs OnParam and reopens MainTable, the clear button (F10) closes
// it and empties the fields.
class TkxFiltro : public QFrame {
    Q_OBJECT
public:
    explicit TkxFiltro(QWidget* parent = nullptr);

    ConjuntoEditavel* MainTable = nullptr;
    QString MsgNotFound = QStringLiteral("<...>");
    bool ShowMessage = false;
    std::function<void(ConjuntoEditavel&)> OnParam;
    void setHintButton(const QString& dica);
    // Places a filter field (with its caption when given) on the strip, left of the buttons.
    void adiciona(QWidget* campo, const QString& legenda = {});

    // Raise ErroVelta ("Propriedade MainTable não Informada", or MsgNotFound for an empty result).
    void Param();
    void Clear();

    QFrame* Panel;
    QToolButton* Button;
    QToolButton* BtnClear;

    // The search button: Param with the error shown to the user.
    void clicaLocalizar();
};
