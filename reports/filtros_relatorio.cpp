/*
 * Builds the filter widgets that report screens share and the lookup they open. selecaoMultipla
 * returns the module's multiple-selection dialog unless defineSelecaoMultipla put another in
 * place. FiltroMemo writes its held values under its key through gravaClausulaIn and then opens
 * that lookup, so the lookup SQL can leave those values out. Both combo boxes store each row's
 * identifier as item data, and the production line combo also stores the company code under
 * Qt::UserRole + 1.
 */
#include "reports/filtros_relatorio.h"

#include "module/dialogs.h"
#include "framework/tf_pesquisa_global7_report.h"
#include "framework/tf_pesquisa_multipla_selecao7.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/restabelece_conexao.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class SelecaoPesquisaMultipla : public SelecaoMultipla {
public:
    std::optional<QStringList> seleciona(QWidget* pai, const PesquisaFiltro& pesquisa) override {
        // Created for each use and released afterwards.
        TF_PesquisaMultiplaSelecao7 dialogo(pai);
        return dialogo.Open(pesquisa.sql, 1, pesquisa.ordem, 3, 2, pesquisa.parametros);
    }
};

SelecaoMultipla* selecaoAtual = nullptr;
}  // namespace

std::optional<QString> SelecaoMultipla::selecionaUm(QWidget* pai, const PesquisaFiltro& pesquisa) {
    TF_PesquisaGlobal7Report dialogo(pai);
    dialogo.parametrosPesquisa.Sql = pesquisa.sql;
    dialogo.parametrosPesquisa.parametros = pesquisa.parametros;
    const std::optional<QStringList> escolhidos = dialogo.Open();
    // A cancelled dialog and an empty choice both give nothing; otherwise only the first chosen
    // value is kept.
    if (!escolhidos || escolhidos->isEmpty())
        return std::nullopt;
    return escolhidos->first();
}

SelecaoMultipla& selecaoMultipla() {
    static SelecaoPesquisaMultipla modulo;
    return selecaoAtual ? *selecaoAtual : modulo;
}

void defineSelecaoMultipla(SelecaoMultipla* outra) {
    selecaoAtual = outra;
}

FiltroLinhaProducao::FiltroLinhaProducao(QWidget* parent) : QComboBox(parent) {
    setObjectName(QStringLiteral("DBLookupComboBoxLinha"));
}

void FiltroLinhaProducao::carrega(const QVariant& codigoEmpresa) {
    clear();
    // "<Todas>" carries 0 both as the line and as the company, so codigoEmpresa() reads 0 when it
    // is chosen.
    if (todas_) {
        addItem(QStringLiteral("<Todas>"), 0);
        setItemData(0, 0, Qt::UserRole + 1);
    }
    // A null or non-numeric code reads as 0, which keeps every company's lines.
    const qlonglong empresa = codigoEmpresa.toLongLong();
    Consulta c(sqlRecurso(QStringLiteral(":/relatorios/linhas_producao.sql")));
    c.executa();
    while (c.proximo()) {
        // The company filter is applied here, row by row, not in the query.
        if (empresa != 0 && c.valor(QStringLiteral("codigo_empresa")).toLongLong() != empresa)
            continue;
        addItem(c.texto(QStringLiteral("descricao")), c.valor(QStringLiteral("id_linha_producao")));
        setItemData(count() - 1, c.valor(QStringLiteral("codigo_empresa")), Qt::UserRole + 1);
    }
    // Index 0 is "<Todas>" when it leads the list; an empty list leaves nothing selected, and
    // idLinha and codigoEmpresa then return a null QVariant.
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
        // Compared as integers; an id that is not in the list leaves the selection as it was.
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
    if (todas_)
        addItem(QStringLiteral("<Todas>"), 0);
    while (c.proximo()) {
        // The code is zero-padded to two digits: company 7 reads "(07) name".
        addItem(QStringLiteral("(%1) %2").arg(c.inteiro(QStringLiteral("codigo_empresa")), 2, 10, QLatin1Char('0'))
                    .arg(c.texto(QStringLiteral("razao_social"))),
                c.valor(QStringLiteral("codigo_empresa")));
    }
    const QVariant atual = RetornaEmpresa();
    // The loop has no break, so when several items match, the last one stays selected; with no
    // match, the combo keeps its current item.
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toLongLong() == atual.toLongLong())
            setCurrentIndex(i);
    }
}

FiltroMemo::FiltroMemo(const QString& titulo, int chave, Tipo tipo,
                       std::function<std::optional<PesquisaFiltro>()> pesquisa, QWidget* parent)
    : QWidget(parent), chave_(chave), tipo_(tipo), pesquisa_(std::move(pesquisa)) {
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(60);
    // Lets eventFilter catch F3 pressed in the read-only memo.
    memo_->installEventFilter(this);
    auto* busca = new QToolButton(this);
    busca->setText(QStringLiteral("..."));
    busca->setToolTip(QStringLiteral("Selecionar %1 (F3)").arg(titulo));
    rotulo_ = new QLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(titulo + QLatin1Char(':'), this));
    layout->addWidget(memo_, 1);
    layout->addWidget(busca);
    layout->addWidget(rotulo_);
    connect(busca, &QToolButton::clicked, this, &FiltroMemo::abreSelecao);
    // Shows "<Todas>" in the label from the start, since no value is held yet.
    atualiza();
}

bool FiltroMemo::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == memo_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        abreSelecao();
        // F3 is consumed so the memo never sees it; all other events go on as usual.
        return true;
    }
    return QWidget::eventFilter(alvo, e);
}

void FiltroMemo::abreSelecao() {
    // Called from a click or a key: a database error ends here, with its message.
    try {
        std::optional<QStringList> escolhidos;
        // Building the lookup, writing the key and opening the dialog all run inside
        // RepeteSeConexaoPerdida; when pesquisa_ gives nothing, escolhidos stays empty and the
        // held values do not change.
        RepeteSeConexaoPerdida([&] {
            const std::optional<PesquisaFiltro> pesquisa = pesquisa_();
            if (!pesquisa)
                return;
            gravaClausulaIn();
            escolhidos = selecaoMultipla().seleciona(this, *pesquisa);
        });
        if (!escolhidos)
            return;
        // Works on a copy and appends only values not already held, so picking 12 twice keeps one
        // 12; a number that does not parse reads as 0.
        QList<QVariant> valores = valores_;
        for (const QString& texto : *escolhidos) {
            const QVariant v =
                tipo_ == Tipo::Numero ? QVariant(texto.trimmed().toLongLong()) : QVariant(texto);
            if (!valores.contains(v))
                valores << v;
        }
        defineValores(valores);
        memo_->setFocus();
    } catch (const ErroBanco& e) {
        dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
    } catch (const ErroVelta& e) {
        dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
    }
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

void FiltroMemo::gravaClausulaIn() const {
    // Cleared first so that values removed from the memo do not stay under the key; an empty list
    // leaves the key empty.
    LimpaClausulaIn(chave_);
    for (const QVariant& v : valores_)
        InsereClausulaIn(chave_, v);
}
