/*
 * Builds a report's parameter window from the filters its logic declares and moves values between
 * the widgets and the logic. The constructor makes one widget per shown parameter with criaCampo,
 * files it under the parameter's name in campos_ and chains the tab order. On first show it loads
 * lists, sets dates to today and links company to line. leCampo copies one widget into the logic's
 * values; lookups and code descriptions read the other fields first, and running the report reads
 * them all, validates, runs the logic and then prints or previews.
 */
#include "reports/tf_relatorio_declarado.h"

#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/restabelece_conexao.h"
#include "reports/filtros_relatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {
// Dates are shown day first with a calendar popup.
QDateEdit* novaData(QWidget* pai, const QString& objeto) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(objeto);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A code typed or picked with its lookup (the button or F3), and the record's description
// beside it ("<Todas>" or "<Todos>" for 0). Leaving the edit with a code no record has warns and
// keeps the focus there.
class CampoCodigo : public QWidget {
public:
    // descreve: the description of the typed text, or nothing (after its warning) when refused.
    CampoCodigo(const Parametro& p, QWidget* pai, std::function<std::optional<PesquisaFiltro>()> pesquisa,
                std::function<std::optional<QString>(const QString&)> descreve)
        : QWidget(pai), pesquisa_(std::move(pesquisa)), descreve_(std::move(descreve)) {
        edicao_ = new QLineEdit(this);
        // Lets eventFilter catch F3 and the edit losing focus.
        edicao_->installEventFilter(this);
        auto* busca = new QToolButton(this);
        busca->setText(QStringLiteral("..."));
        busca->setToolTip(QStringLiteral("Selecionar %1 (F3)").arg(p.rotulo));
        // The button stays out of the tab chain, so Tab goes from the code straight to the next
        // field.
        busca->setFocusPolicy(Qt::NoFocus);
        // Starts with the declaration's text for "all", shown while no code is set.
        descricao_ = new QLabel(p.todos, this);
        descricao_->setMinimumWidth(220);
        // Owner and farm names run long: they wrap instead of running past the window's edge.
        descricao_->setWordWrap(true);
        auto* l = new QHBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(edicao_);
        l->addWidget(busca);
        l->addWidget(descricao_, 1);
        connect(busca, &QToolButton::clicked, this, [this] { abrePesquisa(); });
        // Focusing the field, as the tab order does, focuses the edit.
        setFocusProxy(edicao_);
    }
    QString texto() const { return edicao_->text(); }
    QLineEdit* edicao() const { return edicao_; }
    QLabel* descricao() const { return descricao_; }

    // Shows the description of the typed code; false when it was refused.
    bool confere() {
        // descreve_ may open a warning, which takes the focus and can lead back here; that nested
        // call answers true and does nothing.
        if (conferindo_)
            return true;
        conferindo_ = true;
        const std::optional<QString> d = descreve_(edicao_->text());
        conferindo_ = false;
        // On a refusal the last description stays.
        if (d)
            descricao_->setText(*d);
        return d.has_value();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (alvo != edicao_)
            return QWidget::eventFilter(alvo, e);
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
            abrePesquisa();
            return true;
        }
        // Checks only when the text differs from the last text checked: an edit left empty from
        // the start is never checked, and leaving twice with the same code checks once.
        if (e->type() == QEvent::FocusOut && !conferindo_ && edicao_->text() != conferido_) {
            // Noted before checking, so a focus-out raised while the warning is open does not
            // check again.
            conferido_ = edicao_->text();
            if (!confere()) {
                // Cleared on a refusal, so leaving again with the same refused text warns again.
                conferido_.clear();
                // Queued so the focus is taken back after the current focus change has finished.
                QMetaObject::invokeMethod(edicao_, [this] { edicao_->setFocus(); edicao_->selectAll(); },
                                          Qt::QueuedConnection);
            }
        }
        return QWidget::eventFilter(alvo, e);
    }

private:
    void abrePesquisa() {
        // Called from a key or a click: a database error ends here, with its message.
        try {
            // Empty when the parameter declares no lookup.
            if (!pesquisa_)
                return;
            std::optional<QString> escolhido;
            RepeteSeConexaoPerdida([&] {
                const std::optional<PesquisaFiltro> p = pesquisa_();
                if (p)
                    escolhido = selecaoMultipla().selecionaUm(this, *p);
            });
            if (!escolhido)
                return;
            edicao_->setText(*escolhido);
            // Marked as checked so leaving the edit afterwards does not check the picked code a
            // second time.
            conferido_ = *escolhido;
            confere();
            edicao_->setFocus();
        } catch (const ErroVelta& e) {
            dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
        } catch (const ErroBanco& e) {
            dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
        }
    }

    std::function<std::optional<PesquisaFiltro>()> pesquisa_;
    std::function<std::optional<QString>(const QString&)> descreve_;
    QLineEdit* edicao_;
    QLabel* descricao_;
    QString conferido_;
    bool conferindo_ = false;
};
}  // namespace

TF_RelatorioDeclarado::TF_RelatorioDeclarado(std::unique_ptr<LogicaRelatorio> logica, QWidget* parent)
    : TCF_Print_Form7(parent), logica_(std::move(logica)) {
    // The export name gives the object name, e.g. "Ex_F_CodigoSexoIdade" becomes
    // "F_CodigoSexoIdade".
    setWindowTitle(logica_->variante().legenda);
    setObjectName(QString(logica_->variante().exportacao).replace(QStringLiteral("Ex_F_"), QStringLiteral("F_")));
    auto* form = new QFormLayout;
    QWidget* anterior = nullptr;
    for (const Parametro& p : logica_->filtros().parametros()) {
        // A hidden parameter gets no widget, so campo() answers nullptr for it.
        if (p.oculto)
            continue;
        QWidget* w = criaCampo(p);
        campos_[p.nome] = w;
        // These widgets carry their own label, so they take the whole row.
        if (p.tipo == TipoParametro::Radio || p.tipo == TipoParametro::Opcao || p.tipo == TipoParametro::Memo)
            form->addRow(w);
        else
            form->addRow(p.rotulo, w);
        // The tab order follows declaration order.
        if (anterior)
            setTabOrder(anterior, w);
        anterior = w;
    }
    areaFiltros()->addLayout(form);
}

TF_RelatorioDeclarado::~TF_RelatorioDeclarado() = default;

QWidget* TF_RelatorioDeclarado::criaCampo(const Parametro& declarado) {
    // A lookup reads the window's fields before it opens (pesquisaComFiltros), so a lot picker
    // lists the lots of the line and date on the window.
    const Parametro& p = declarado;
    // The widget's object name is the declared one, or the parameter's name when none is given.
    const QString objeto = p.objeto.isEmpty() ? p.nome : p.objeto;
    const ValoresFiltros padroes = logica_->filtros().padroes();
    switch (p.tipo) {
    case TipoParametro::Linha: {
        auto* l = new FiltroLinhaProducao(this);
        l->setObjectName(objeto);
        l->defineTodas(p.todas);
        l->setMinimumWidth(260);
        return l;
    }
    case TipoParametro::Empresa: {
        auto* e = new FiltroEmpresa(this);
        e->setObjectName(objeto);
        e->defineTodas(p.todas);
        return e;
    }
    case TipoParametro::Data:
        return novaData(this, objeto);
    case TipoParametro::Periodo: {
        auto* caixa = new QWidget(this);
        caixa->setObjectName(objeto);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        auto* ativo = new QCheckBox(caixa);
        // The checkbox turns the period on; its default is the declared default.
        ativo->setChecked(p.padrao.toBool());
        caixa->setFocusProxy(ativo);
        l->addWidget(ativo);
        // The two dates are named after the field with "Inicial" and "Final"; leCampo reads them
        // in this order.
        l->addWidget(novaData(caixa, objeto + QStringLiteral("Inicial")));
        l->addWidget(new QLabel(QStringLiteral("a"), caixa));
        l->addWidget(novaData(caixa, objeto + QStringLiteral("Final")));
        return caixa;
    }
    case TipoParametro::Numero:
    case TipoParametro::Observacao: {
        auto* e = new QLineEdit(this);
        e->setObjectName(objeto);
        return e;
    }
    case TipoParametro::Codigo: {
        // The description callback copies the name and finds the parameter by it each time it
        // runs.
        const QString nome = p.nome;
        auto* c = new CampoCodigo(p, this, pesquisaComFiltros(p), [this, nome](const QString& texto) {
            return descreveCodigo(nome, texto);
        });
        c->setObjectName(objeto);
        c->edicao()->setObjectName(objeto + QStringLiteral("Codigo"));
        c->descricao()->setObjectName(objeto + QStringLiteral("Descricao"));
        return c;
    }
    case TipoParametro::Memo: {
        auto* m = new FiltroMemo(p.rotulo, p.chave, p.textual ? FiltroMemo::Tipo::Texto : FiltroMemo::Tipo::Numero,
                                 pesquisaComFiltros(p), this);
        m->setObjectName(objeto);
        m->setFocusProxy(m->memo());
        return m;
    }
    case TipoParametro::Radio: {
        auto* g = new QGroupBox(p.rotulo, this);
        g->setObjectName(objeto);
        auto* l = new QHBoxLayout(g);
        auto* grupo = new QButtonGroup(g);
        // Button ids and object-name suffixes are the item's index, which leCampo and botaoRadio
        // rely on; a default outside 0..size-1 leaves none checked.
        for (int i = 0; i < p.itens.size(); ++i) {
            auto* b = new QRadioButton(p.itens.at(i), g);
            b->setObjectName(objeto + QString::number(i));
            b->setChecked(i == padroes.valor(p.nome).toInt());
            grupo->addButton(b, i);
            l->addWidget(b);
            if (i == 0)
                g->setFocusProxy(b);
        }
        return g;
    }
    case TipoParametro::Opcao: {
        auto* c = new QCheckBox(p.rotulo, this);
        c->setObjectName(objeto);
        c->setChecked(padroes.valor(p.nome).toBool());
        return c;
    }
    }
    // A type with no case above gets an empty placeholder widget.
    return new QWidget(this);
}

std::function<std::optional<PesquisaFiltro>()> TF_RelatorioDeclarado::pesquisaComFiltros(const Parametro& p) {
    // An empty function tells CampoCodigo and FiltroMemo that there is no lookup.
    if (!p.pesquisa)
        return {};
    const FontePesquisa pesquisa = p.pesquisa;
    return [this, pesquisa] {
        // The fields are read at the moment the lookup opens, not when it was built.
        leCamposSemAviso();
        return pesquisa(logica_->filtros(), logica_->valores());
    };
}

void TF_RelatorioDeclarado::leCamposSemAviso() {
    for (const Parametro& p : logica_->filtros().parametros()) {
        // A number or code being typed is read when the report runs, with its warning.
        if (!p.oculto && p.tipo != TipoParametro::Numero && p.tipo != TipoParametro::Codigo)
            leCampo(p);
    }
}

std::optional<QString> TF_RelatorioDeclarado::descreveCodigo(const QString& nome, const QString& texto) {
    const DeclaracaoFiltros& filtros = logica_->filtros();
    const Parametro* p = filtros.procura(nome);
    // An unknown name refuses without a warning.
    if (!p)
        return std::nullopt;
    try {
        // The other fields are read first, as the description can depend on them.
        leCamposSemAviso();
        std::optional<QString> d;
        // The text is parsed with the declaration's reader and described against the current
        // values.
        RepeteSeConexaoPerdida([&] { d = filtros.descricao(*p, filtros.le(*p, texto), logica_->valores()); });
        if (!d)
            dialogos().aviso(p->mensagem);
        return d;
    } catch (const ErroVelta& e) {
        dialogos().aviso(e.mensagem());
    } catch (const ErroBanco& e) {
        dialogos().aviso(e.mensagem(), QStringLiteral("Erro"));
    }
    // Only a caught error falls through to here, refusing after its message.
    return std::nullopt;
}

QWidget* TF_RelatorioDeclarado::campo(const QString& nome) const {
    const auto it = campos_.find(nome);
    return it == campos_.end() ? nullptr : it->second;
}

QRadioButton* TF_RelatorioDeclarado::botaoRadio(const QString& nome, int indice) const {
    QWidget* g = campo(nome);
    // Looks up the button by the group's object name plus the index, e.g. "TIPO_GABARITO" and 1
    // give "TIPO_GABARITO1".
    return g ? g->findChild<QRadioButton*>(g->objectName() + QString::number(indice)) : nullptr;
}

void TF_RelatorioDeclarado::showEvent(QShowEvent* evento) {
    TCF_Print_Form7::showEvent(evento);
    // Everything below runs on the first show only.
    if (iniciado_)
        return;
    iniciado_ = true;
    QWidget* primeiro = nullptr;
    for (const Parametro& p : logica_->filtros().parametros()) {
        QWidget* w = campo(p.nome);
        if (!w)
            continue;
        // The first shown field, in declaration order, gets the focus at the end.
        primeiro = primeiro ? primeiro : w;
        if (auto* l = qobject_cast<FiltroLinhaProducao*>(w))
            l->carrega();
        else if (auto* e = qobject_cast<FiltroEmpresa*>(w))
            e->carrega();
        // Every date in the field, including both ends of a period, starts at today.
        for (QDateEdit* d : w->findChildren<QDateEdit*>())
            d->setDate(QDate::currentDate());
        if (auto* d = qobject_cast<QDateEdit*>(w))
            d->setDate(QDate::currentDate());
    }
    // Choosing a company reloads the lines with that company's.
    FiltroEmpresa* empresa = findChild<FiltroEmpresa*>();
    FiltroLinhaProducao* linha = findChild<FiltroLinhaProducao*>();
    // Only the first company and line filters found are linked; the lines are loaded again for the
    // current company, after the load above.
    if (empresa && linha) {
        linha->carrega(empresa->codigoEmpresa());
        connect(empresa, &QComboBox::activated, linha, [empresa, linha] { linha->carrega(empresa->codigoEmpresa()); });
    }
    if (primeiro)
        primeiro->setFocus();
}

// The casts assume the widget criaCampo made for p's type; p must be shown, since a hidden one has
// no widget.
void TF_RelatorioDeclarado::leCampo(const Parametro& p) {
    QWidget* w = campo(p.nome);
    ValoresFiltros& v = logica_->valores();
    switch (p.tipo) {
    case TipoParametro::Linha:
        v.define(p.nome, static_cast<FiltroLinhaProducao*>(w)->idLinha());
        break;
    case TipoParametro::Empresa: {
        auto* e = static_cast<FiltroEmpresa*>(w);
        // With no company chosen the value is null; the shown text is kept as well.
        v.define(p.nome, e->currentIndex() < 0 ? QVariant() : e->codigoEmpresa());
        v.defineExibicao(p.nome, e->currentText());
        break;
    }
    case TipoParametro::Data:
        v.define(p.nome, static_cast<QDateEdit*>(w)->date());
        break;
    case TipoParametro::Periodo: {
        const auto datas = w->findChildren<QDateEdit*>();
        // Stored as [on, start, end].
        v.define(p.nome, QVariantList{w->findChild<QCheckBox*>()->isChecked(), datas.value(0)->date(),
                                      datas.value(1)->date()});
        break;
    }
    case TipoParametro::Numero:
    case TipoParametro::Codigo: {
        const QString texto = p.tipo == TipoParametro::Numero ? static_cast<QLineEdit*>(w)->text()
                                                              : static_cast<CampoCodigo*>(w)->texto();
        v.define(p.nome, logica_->filtros().le(p, texto));
        break;
    }
    case TipoParametro::Memo:
        v.define(p.nome, QVariantList(static_cast<FiltroMemo*>(w)->valores()));
        break;
    case TipoParametro::Radio:
        // -1 when no button is checked.
        v.define(p.nome, w->findChild<QButtonGroup*>()->checkedId());
        break;
    case TipoParametro::Opcao:
        v.define(p.nome, static_cast<QCheckBox*>(w)->isChecked());
        break;
    case TipoParametro::Observacao:
        v.define(p.nome, static_cast<QLineEdit*>(w)->text());
        break;
    }
}

bool TF_RelatorioDeclarado::preparaLogica() {
    // Unlike leCamposSemAviso, this also reads numbers and codes.
    for (const Parametro& p : logica_->filtros().parametros())
        if (!p.oculto)
            leCampo(p);
    return logica_->valida();
}

void TF_RelatorioDeclarado::executaRelatorio(QObject* sender) {
    if (!preparaLogica())
        return;
    logica_->roda();
    // With no rows the window stops only when the logic provides a message; otherwise the empty
    // report is still shown.
    if (logica_->dadosPrincipais().vazio() && !logica_->mensagemSemDados().isEmpty()) {
        dialogos().informacao(logica_->mensagemSemDados());
        return;
    }
    std::shared_ptr<Relatorio> r = logica_->relatorio();
    // The print button prints; any other sender previews.
    if (sender == B_Imprime())
        Imprime(*r);
    else
        Preview(*r);
}
