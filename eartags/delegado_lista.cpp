#include "eartags/delegado_lista.h"

#include "module/dialogs.h"

#include <QComboBox>
#include <QMetaObject>
#include <QPersistentModelIndex>

DelegadoLista::DelegadoLista(std::function<Opcoes()> opcoes,
                             std::function<void(const QModelIndex&, const QVariant&)> escolheu, QObject* parent)
    : QStyledItemDelegate(parent), opcoes_(std::move(opcoes)), escolheu_(std::move(escolheu)) {}

QString DelegadoLista::displayText(const QVariant& valor, const QLocale& local) const {
    if (valor.isNull())
        return {};
    for (const auto& [v, texto] : cache_)
        if (v.toString() == valor.toString())
            return texto;
    return QStyledItemDelegate::displayText(valor, local);
}

QWidget* DelegadoLista::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const {
    // Called from the grid's key and mouse handling: a failure to read the list (the database
    // lost) is told here and no editor opens.
    bool leu = false;
    executaMostrandoErro([this, &leu] {
        const_cast<DelegadoLista*>(this)->recarrega();
        leu = true;
    });
    if (!leu)
        return nullptr;
    auto* caixa = new QComboBox(pai);
    for (const auto& [v, texto] : cache_)
        caixa->addItem(texto, v);
    // The choice is taken as soon as the list closes.
    connect(caixa, &QComboBox::activated, this, [this, caixa] {
        emit const_cast<DelegadoLista*>(this)->commitData(caixa);
        emit const_cast<DelegadoLista*>(this)->closeEditor(caixa);
    });
    return caixa;
}

void DelegadoLista::setEditorData(QWidget* editor, const QModelIndex& indice) const {
    auto* caixa = static_cast<QComboBox*>(editor);
    const int i = caixa->findData(indice.data(Qt::EditRole));
    caixa->setCurrentIndex(i);
}

void DelegadoLista::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& indice) const {
    auto* caixa = static_cast<QComboBox*>(editor);
    if (caixa->currentIndex() < 0)
        return;
    const QVariant escolhido = caixa->currentData();
    if (escolhido.toString() == indice.data(Qt::EditRole).toString())
        return;
    // The save rules may ask the operator: they run once the editor has closed, not inside it.
    const QPersistentModelIndex onde(indice);
    QMetaObject::invokeMethod(
        const_cast<DelegadoLista*>(this),
        [this, onde, escolhido] {
            if (onde.isValid())
                escolheu_(onde, escolhido);
        },
        Qt::QueuedConnection);
}
