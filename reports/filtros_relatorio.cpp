#include "reports/filtros_relatorio.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class SelecaoListaSimples : public SelecaoMultipla {
public:
    bool seleciona(QWidget* pai, const QString& titulo, const QVector<OpcaoFiltro>& opcoes,
                   QList<QVariant>& escolhidos) override {
        QDialog d(pai);
        d.setWindowTitle(titulo);
        auto* lista = new QListWidget(&d);
        for (const OpcaoFiltro& o : opcoes) {
            auto* item = new QListWidgetItem(o.descricao, lista);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(escolhidos.contains(o.valor) ? Qt::Checked : Qt::Unchecked);
        }
        auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        auto* layout = new QVBoxLayout(&d);
        layout->addWidget(lista);
        layout->addWidget(botoes);
        if (d.exec() != QDialog::Accepted)
            return false;
        escolhidos.clear();
        for (int i = 0; i < lista->count(); ++i) {
            if (lista->item(i)->checkState() == Qt::Checked)
                escolhidos << opcoes[i].valor;
        }
        return true;
    }
};

SelecaoMultipla* selecaoAtual = nullptr;
}  // namespace

SelecaoMultipla& selecaoMultipla() {
    static SelecaoListaSimples simples;
    return selecaoAtual ? *selecaoAtual : simples;
}

void defineSelecaoMultipla(SelecaoMultipla* outra) {
    selecaoAtual = outra;
}

QString sqlRelatorio(const QString& recurso) {
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroVelta(QStringLiteral("SQL do relatório não encontrado: %1").arg(recurso));
    // Whole-line comments are dropped: an apostrophe in one would hide the parameters that
    // follow it from the driver's placeholder scan.
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!l.trimmed().startsWith(QLatin1String("--")))
            linhas << l;
    }
    return linhas.join(QLatin1Char('\n'));
}

FiltroLinhaProducao::FiltroLinhaProducao(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
}

void FiltroLinhaProducao::carrega() {
    clear();
    Consulta c(sqlRelatorio(QStringLiteral(":/relatorios/linhas_producao.sql")));
    c.executa();
    while (c.proximo()) {
        addItem(c.texto(QStringLiteral("descricao")), c.valor(QStringLiteral("id_linha_producao")));
        setItemData(count() - 1, c.valor(QStringLiteral("codigo_empresa")), Qt::UserRole + 1);
    }
    setCurrentIndex(count() > 0 ? 0 : -1);
}

QVariant FiltroLinhaProducao::idLinha() const {
    return currentIndex() < 0 ? QVariant() : currentData();
}

QVariant FiltroLinhaProducao::codigoEmpresa() const {
    return currentIndex() < 0 ? QVariant() : currentData(Qt::UserRole + 1);
}

void FiltroLinhaProducao::selecionaLinha(const QVariant& id) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toLongLong() == id.toLongLong()) {
            setCurrentIndex(i);
            return;
        }
    }
}

FiltroEmpresa::FiltroEmpresa(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("cbEmpresa"));
}

void FiltroEmpresa::carrega() {
    clear();
    Consulta c(QStringLiteral("SELECT codigo_empresa, razao_social FROM velta_fis.empresa\n"
                              " WHERE velta.permissao_empresa(codigo_empresa) = 1 ORDER BY razao_social"));
    c.executa();
    while (c.proximo()) {
        addItem(QStringLiteral("(%1) %2").arg(c.inteiro(QStringLiteral("codigo_empresa")), 2, 10, QLatin1Char('0'))
                    .arg(c.texto(QStringLiteral("razao_social"))),
                c.valor(QStringLiteral("codigo_empresa")));
    }
    const QVariant atual = RetornaEmpresa();
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toLongLong() == atual.toLongLong())
            setCurrentIndex(i);
    }
}

FiltroMemo::FiltroMemo(const QString& titulo, std::function<QVector<OpcaoFiltro>()> opcoes, QWidget* parent)
    : QWidget(parent), titulo_(titulo), opcoes_(std::move(opcoes)) {
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(60);
    auto* busca = new QToolButton(this);
    busca->setText(QStringLiteral("..."));
    busca->setToolTip(QStringLiteral("Selecionar %1 (F2)").arg(titulo));
    busca->setShortcut(QKeySequence(Qt::Key_F2));
    rotulo_ = new QLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(titulo + QLatin1Char(':'), this));
    layout->addWidget(memo_, 1);
    layout->addWidget(busca);
    layout->addWidget(rotulo_);
    connect(busca, &QToolButton::clicked, this, &FiltroMemo::abreSelecao);
    atualiza();
}

void FiltroMemo::abreSelecao() {
    QList<QVariant> escolhidos = valores_;
    if (selecaoMultipla().seleciona(this, titulo_, opcoes_(), escolhidos))
        defineValores(escolhidos);
}

void FiltroMemo::defineValores(const QList<QVariant>& valores) {
    valores_ = valores;
    atualiza();
}

void FiltroMemo::atualiza() {
    QStringList linhas;
    for (const QVariant& v : valores_)
        linhas << v.toString();
    memo_->setPlainText(linhas.join(QLatin1Char('\n')));
    rotulo_->setText(valores_.isEmpty() ? QStringLiteral("<Todas>") : QString());
}

void FiltroMemo::gravaClausulaIn(int chave) const {
    LimpaClausulaIn(chave);
    for (const QVariant& v : valores_)
        InsereClausulaIn(chave, v);
}
