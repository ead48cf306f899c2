#pragma once

#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

// A grid column edited by choosing from a list (value and text); the text is shown for the value.
// The choice goes to escolheu instead of the model, so the screen's save rules decide.
class DelegadoLista : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Opcoes = QVector<QPair<QVariant, QString>>;
    DelegadoLista(std::function<Opcoes()> opcoes,
                  std::function<void(const QModelIndex&, const QVariant&)> escolheu, QObject* parent);

    QString displayText(const QVariant& valor, const QLocale& local) const override;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

    void recarrega() { cache_ = opcoes_(); }

private:
    std::function<Opcoes()> opcoes_;
    std::function<void(const QModelIndex&, const QVariant&)> escolheu_;
    Opcoes cache_;
};
