/*
 * A fixed-height frame that holds a screen's filter fields in a row, followed by a panel with
 * search and clear buttons. adiciona inserts fields and their captions before that panel. The
 * search button runs Param through executaMostrandoErro: OnParam sets the query's parameters,
 * MainTable is reopened and, with ShowMessage, an empty result is reported. The clear button
 * closes MainTable and resets the fields.
 */
#include "framework/tkx_filtro.h"

#include "framework/conjunto_editavel.h"
#include "module/dialogs.h"
#include "framework/tnum_edit.h"
#include "module/erro_banco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TkxFiltro::TkxFiltro(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("kxFiltro"));
    setFixedHeight(50);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);

    Panel = new QFrame(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setFixedWidth(29);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Button = new QToolButton(Panel);
    Button->setObjectName(QStringLiteral("Button"));
    Button->setAutoRaise(true);
    Button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Button->setToolTip(QStringLiteral("Localizar"));
    BtnClear = new QToolButton(Panel);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    BtnClear->setAutoRaise(true);
    BtnClear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    BtnClear->setToolTip(QStringLiteral("Limpar Filtro"));
    auto* botoes = new QVBoxLayout(Panel);
    botoes->setContentsMargins(1, 1, 1, 1);
    botoes->setSpacing(0);
    botoes->addStretch();
    botoes->addWidget(Button);
    botoes->addWidget(BtnClear);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    // The stretch and the panel stay the last two items of the row. adiciona inserts before them,
    // so fields pack to the left and the buttons stay at the right edge.
    layout->addStretch();
    layout->addWidget(Panel);

    connect(Button, &QToolButton::clicked, this, &TkxFiltro::clicaLocalizar);
    connect(BtnClear, &QToolButton::clicked, this, &TkxFiltro::Clear);
}

void TkxFiltro::setHintButton(const QString& dica) {
    Button->setToolTip(dica);
}

void TkxFiltro::adiciona(QWidget* campo, const QString& legenda) {
    auto* linha = static_cast<QHBoxLayout*>(layout());
    // With a caption, the label goes here and the field goes at the new count minus 2, just after
    // it. For a row of stretch and Panel, the label goes to index 0 and the field to index 1.
    const int antesDosBotoes = linha->count() - 2;
    if (!legenda.isEmpty()) {
        // A legend with "&" takes the field's focus with its Alt key.
        auto* rotulo = new QLabel(legenda, this);
        rotulo->setBuddy(campo);
        linha->insertWidget(antesDosBotoes, rotulo);
    }
    // Reparenting makes the field a direct child of the strip, which is what Clear searches.
    campo->setParent(this);
    linha->insertWidget(linha->count() - 2, campo);
}

void TkxFiltro::Param() {
    if (!MainTable)
        throw ErroVelta(QStringLiteral("Propriedade MainTable não Informada"));
    if (OnParam)
        OnParam(*MainTable);
    // Reopened after OnParam so the set uses the parameters just assigned.
    MainTable->reabre();
    // Thrown after the reopen, so the empty result is still shown; clicaLocalizar displays the
    // message.
    if (MainTable->vazio() && ShowMessage)
        throw ErroVelta(MsgNotFound);
}

void TkxFiltro::clicaLocalizar() {
    executaMostrandoErro([this] { Param(); });
}

void TkxFiltro::Clear() {
    if (MainTable)
        MainTable->fecha();
    // The filter fields placed directly on the strip; exact kinds, as the screens use them.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* n = qobject_cast<TNumEdit*>(w))
            n->setValue(0);
        else if (w->metaObject() == &QLineEdit::staticMetaObject)
            static_cast<QLineEdit*>(w)->clear();
        else if (auto* d = qobject_cast<QDateEdit*>(w))
            d->setDate(d->minimumDate());
        else if (w->metaObject() == &QComboBox::staticMetaObject)
            static_cast<QComboBox*>(w)->setCurrentIndex(0);
    }
}
