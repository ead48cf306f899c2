#include "classification/dialogos_classificacao_reais.h"

#include "classification/tf_classificacao_final_dialogos.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::optional<QStringList> DialogosClassificacaoReais::escolheMotivos(const QVector<OpcaoLista>& motivos) {
    QDialog d(janela_);
    d.setObjectName(QStringLiteral("F_ClassificacaoFinalMotivo"));
    d.setWindowTitle(QStringLiteral("Motivo de Desclassificação"));
    auto* l = new QVBoxLayout(&d);
    l->addWidget(new QLabel(QStringLiteral("Motivo de Desclassificação"), &d));
    auto* lista = new QListWidget(&d);
    lista->setObjectName(QStringLiteral("dblkDesclassificacao"));
    for (qsizetype i = 0; i < motivos.size(); ++i) {
        auto* item = new QListWidgetItem(QStringLiteral("%1 - %2 (%3)")
                                             .arg(motivos[i].id.toString(), motivos[i].descricao,
                                                  motivos[i].codigo.toString()),
                                         lista);
        item->setData(Qt::UserRole, motivos[i].id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
    l->addWidget(lista);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &d);
    auto* cancela = new QPushButton(QStringLiteral("&Cancelar"), &d);
    botoes->addWidget(ok);
    botoes->addStretch();
    botoes->addWidget(cancela);
    l->addLayout(botoes);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    QObject::connect(cancela, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList marcados;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            marcados << lista->item(i)->data(Qt::UserRole).toString();
    return marcados;
}

std::optional<QString> DialogosClassificacaoReais::pedeTexto(const QString& titulo, const QString& rotulo) {
    bool ok = false;
    const QString t = QInputDialog::getText(janela_, titulo, rotulo, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

std::optional<QString> DialogosClassificacaoReais::escolhePorta(const QStringList& portas) {
    TF_ClassificacaoFinalPortasImpressoras d(portas, janela_);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.portas->porta();
}

std::optional<RespostaLayoutBranco> DialogosClassificacaoReais::escolheLayoutBranco(const PedidoLayoutBranco& pedido) {
    TF_ClassificacaoFinalLayout d(pedido.layout, pedido.descricao, pedido.portas, janela_);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return RespostaLayoutBranco{d.layout(), d.copias(), d.porta()};
}
