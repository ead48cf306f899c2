/*
 * Lists the module's screens in a two-column tree with one top-level group per kind, and stores
 * each screen's export name in its item's user data. Typing in the search box hides screens that
 * do not match and empty groups, and selects the first match. Enter, activation or Abrir opens the
 * current screen through the module. The company spin box switches the module's working company
 * and reverts when the module refuses the change.
 */
#include "host/janela_telas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

JanelaTelas::JanelaTelas(ModuloCarregado& modulo, double empresa, const QString& descricaoConexao,
                         QWidget* parent)
    : QWidget(parent), modulo_(modulo), empresaAtual_(empresa) {
    setWindowTitle(QStringLiteral("VELTA - Rastreabilidade"));
    resize(720, 560);

    busca_ = new QLineEdit(this);
    busca_->setPlaceholderText(QStringLiteral("Procurar tela (nome ou exportação)..."));
    busca_->setClearButtonEnabled(true);

    lista_ = new QTreeWidget(this);
    lista_->setColumnCount(2);
    lista_->setHeaderLabels({QStringLiteral("Tela"), QStringLiteral("Exportação")});
    lista_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lista_->setRootIsDecorated(true);

    modal_ = new QCheckBox(QStringLiteral("Abrir &modal"), this);
    modal_->setChecked(true);
    auto* abrir = new QPushButton(QStringLiteral("&Abrir"), this);
    abrir->setDefault(true);

    empresa_ = new QSpinBox(this);
    empresa_->setRange(0, 999999);
    // The company code arrives as a double and is truncated to int for the spin box, whose range
    // is 0 to 999999.
    empresa_->setValue(static_cast<int>(empresa));
    auto* rotuloEmpresa = new QLabel(QStringLiteral("&Empresa:"), this);
    rotuloEmpresa->setBuddy(empresa_);
    auto* trocar = new QPushButton(QStringLiteral("&Trocar empresa"), this);

    situacao_ = new QLabel(descricaoConexao, this);

    auto* barra = new QHBoxLayout;
    barra->addWidget(rotuloEmpresa);
    barra->addWidget(empresa_);
    barra->addWidget(trocar);
    barra->addStretch();
    barra->addWidget(modal_);
    barra->addWidget(abrir);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(busca_);
    layout->addWidget(lista_);
    layout->addLayout(barra);
    layout->addWidget(situacao_);

    connect(busca_, &QLineEdit::textChanged, this, &JanelaTelas::filtra);
    connect(busca_, &QLineEdit::returnPressed, this, &JanelaTelas::abreSelecionada);
    connect(lista_, &QTreeWidget::itemActivated, this, [this] { abreSelecionada(); });
    connect(abrir, &QPushButton::clicked, this, &JanelaTelas::abreSelecionada);
    connect(trocar, &QPushButton::clicked, this, &JanelaTelas::trocaEmpresa);

    preenche();
    busca_->setFocus();
}

void JanelaTelas::preenche() {
    QMap<QString, QTreeWidgetItem*> grupos;
    for (const ModuloCarregado::Tela& t : modulo_.telas()) {
        // The map reference lets the first screen of each kind create its group and later screens
        // reuse it; groups get only ItemIsEnabled, so they cannot be selected.
        QTreeWidgetItem*& grupo = grupos[t.tipo];
        if (!grupo) {
            grupo = new QTreeWidgetItem(lista_, {t.tipo});
            grupo->setFlags(Qt::ItemIsEnabled);
            grupo->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(grupo, {t.legenda, t.exportacao});
        // UserRole holds the export name because abreSelecionada reads that role, which is empty
        // on group rows, to tell a screen from a group.
        item->setData(0, Qt::UserRole, t.exportacao);
    }
    // Sorting by the first column orders the groups and, within each group, the screens by
    // caption; the empty filter then selects the first screen.
    lista_->sortItems(0, Qt::AscendingOrder);
    filtra({});
}

void JanelaTelas::filtra(const QString& texto) {
    QTreeWidgetItem* primeiro = nullptr;
    for (int g = 0; g < lista_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* grupo = lista_->topLevelItem(g);
        int visiveis = 0;
        for (int i = 0; i < grupo->childCount(); ++i) {
            QTreeWidgetItem* item = grupo->child(i);
            // An empty text shows everything; otherwise a screen matches on a case-insensitive
            // substring of either its caption or its export name.
            const bool mostra = texto.isEmpty() ||
                                item->text(0).contains(texto, Qt::CaseInsensitive) ||
                                item->text(1).contains(texto, Qt::CaseInsensitive);
            item->setHidden(!mostra);
            if (mostra) {
                ++visiveis;
                if (!primeiro)
                    primeiro = item;
            }
        }
        grupo->setHidden(visiveis == 0);
    }
    if (primeiro)
        lista_->setCurrentItem(primeiro);
}

void JanelaTelas::abreSelecionada() {
    QTreeWidgetItem* item = lista_->currentItem();
    // Group rows carry no UserRole data, so activating a group does nothing.
    if (!item || item->data(0, Qt::UserRole).toString().isEmpty())
        return;
    const QString exportacao = item->data(0, Qt::UserRole).toString();
    if (!modulo_.abreTela(exportacao, modal_->isChecked()))
        QMessageBox::critical(this, exportacao, modulo_.ultimoErro());
}

void JanelaTelas::trocaEmpresa() {
    if (modulo_.defineEmpresa(empresa_->value())) {
        empresaAtual_ = empresa_->value();
        return;
    }
    QMessageBox::critical(this, QStringLiteral("Empresa"), modulo_.ultimoErro());
    // After a refusal the spin box returns to the last company the module accepted, so it never
    // shows a company that is not in effect.
    empresa_->setValue(static_cast<int>(empresaAtual_));
}
