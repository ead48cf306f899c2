/*
 * Qt versions of the classification dialogs, each a modal dialog parented to the window set with
 * defineJanela and run with exec(). The reasons dialog uses a local combo box subclass that keeps
 * a tick per reason. Each row carries the reason id in Qt::UserRole, a filter on the popup's
 * viewport toggles ticks on click, and the closed box shows the ticked ids as placeholder text.
 * The port and blank-label dialogs hand off to the screen's dialog classes and turn a rejected
 * dialog into an empty optional.
 */
#include "classification/dialogos_classificacao_reais.h"

#include "classification/tf_classificacao_final_dialogos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The reasons' drop-down: shut, it shows the codes; dropped down, the descriptions. The ticks
// stay on their rows when the texts switch. Enter opens or closes it.
class ListaMotivos : public QComboBox {
public:
    // Each row's display text and UserRole both start as the reason's id; only the first reason
    // starts ticked, so an untouched dialog returns that one.
    ListaMotivos(const QVector<OpcaoLista>& motivos, QWidget* parent) : QComboBox(parent), motivos_(motivos) {
        setObjectName(QStringLiteral("dblkDesclassificacao"));
        auto* modelo = new QStandardItemModel(this);
        for (qsizetype i = 0; i < motivos.size(); ++i) {
            auto* item = new QStandardItem(motivos[i].id.toString());
            item->setData(motivos[i].id, Qt::UserRole);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setData(i == 0 ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            modelo->appendRow(item);
        }
        setModel(modelo);
        setMinimumContentsLength(24);
        // A click ticks the row instead of closing the list.
        view()->viewport()->installEventFilter(this);
        // Sets the placeholder to the ticked ids and clears the current index so the box shows the
        // placeholder and not a row.
        atualizaTexto();
    }
    // Reads the ids from UserRole, not the visible text, so the result is the same whether the
    // list is open or shut; order follows the reasons' order.
    QStringList marcados() const {
        QStringList r;
        const auto* m = static_cast<QStandardItemModel*>(model());
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->item(i)->checkState() == Qt::Checked)
                r << m->item(i)->data(Qt::UserRole).toString();
        return r;
    }
    void showPopup() override {
        // The texts switch to descriptions before the popup opens so it shows them.
        textos(true);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        // Back to the codes once closed, then the summary of ticks is refreshed.
        textos(false);
        atualizaTexto();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo == view()->viewport() && e->type() == QEvent::MouseButtonRelease) {
            // A release outside any row gives an invalid index, so itemFromIndex returns null and
            // nothing toggles.
            const QModelIndex i = view()->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (auto* item = static_cast<QStandardItemModel*>(model())->itemFromIndex(i))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            // Consuming the release keeps the combo box from taking it as a selection and closing
            // the popup.
            return true;
        }
        return QComboBox::eventFilter(alvo, e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Enter goes to showPopup instead of the default combo box key handling.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            showPopup();
            return;
        }
        QComboBox::keyPressEvent(e);
    }

private:
    void textos(bool descricoes) {
        auto* m = static_cast<QStandardItemModel*>(model());
        for (int i = 0; i < m->rowCount(); ++i)
            m->item(i)->setText(descricoes ? QStringLiteral("%1 - %2 (%3)")
                                                 .arg(motivos_[i].id.toString(), motivos_[i].descricao.left(20),
                                                      motivos_[i].codigo.toString())
                                           : motivos_[i].id.toString());
    }
    // The placeholder only shows while the current index is -1, hence the reset after setting it.
    void atualizaTexto() { setPlaceholderText(marcados().join(QStringLiteral(", "))); setCurrentIndex(-1); }

    QVector<OpcaoLista> motivos_;
};
}  // namespace

// Ok returns the ticks even when none are ticked; the empty list is left to the caller to refuse.
std::optional<QStringList> DialogosClassificacaoReais::escolheMotivos(const QVector<OpcaoLista>& motivos) {
    QDialog d(janela_);
    d.setObjectName(QStringLiteral("F_ClassificacaoFinalMotivo"));
    d.setWindowTitle(QStringLiteral("Motivo de Desclassificação"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Motivo de Desclassificação"), &d));
    auto* lista = new ListaMotivos(motivos, &d);
    l->addWidget(lista);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &d);
    // Both buttons lose auto-default so neither becomes the Enter target while the list has focus.
    ok->setAutoDefault(false);
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), &d);
    cancela->setAutoDefault(false);
    botoes->addWidget(ok);
    botoes->addStretch();
    botoes->addWidget(cancela);
    l->addLayout(botoes);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
    lista->setFocus();
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return lista->marcados();
}

std::optional<QString> DialogosClassificacaoReais::pedeTexto(const QString& titulo, const QString& rotulo) {
    bool ok = false;
    // Cancel gives nothing; Ok with an empty field gives an empty string.
    const QString t = QInputDialog::getText(janela_, titulo, rotulo, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

std::optional<QString> DialogosClassificacaoReais::escolhePorta(const QStringList& portas) {
    TF_ClassificacaoFinalPortasImpressoras d(portas, janela_);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The port picked in the dialog's ports control; the header gives an empty port the meaning of
    // both ports.
    return d.portas->porta();
}

std::optional<RespostaLayoutBranco> DialogosClassificacaoReais::escolheLayoutBranco(const PedidoLayoutBranco& pedido) {
    TF_ClassificacaoFinalLayout d(pedido.layout, pedido.descricao, pedido.portas, janela_);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return RespostaLayoutBranco{d.layout(), d.copias(), d.porta()};
}
