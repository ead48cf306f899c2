/*
 * Base of station windows driven by an EntradasEstacao logic object. Each field number maps in
 * campos_ to a shortcut panel: an F-key label, a caption and an input widget. Widget signals,
 * function keys, reader characters, focus moves and taps on key labels all become steps run
 * through the logic's FilaEntradas by chama. When a step started on an idle queue ends, the window
 * renders the state again. Rendering runs under renderizando_ and changes widgets only where
 * values differ, mostly with signals blocked, so it never feeds back as operator input.
 * ajustaTamanho fits the window to the screen's free area.
 */
#include "framework/tcf_estacao7.h"

#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "module/dialogs.h"
#include "framework/entradas_estacao.h"
#include "framework/estado_estacao.h"
#include "framework/estilo_estacao.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

using namespace EstiloEstacao;

namespace {
// Sizes for stations with 1366 x 768 screens: with the side grid and every optional row the window
// and its frame still fit, and the window shrinks to the screen's free area when it must.
constexpr int kLarguraCampos = 1024;  // the window without the side grid
// The frame a window manager usually adds, until the real one is known.
constexpr QMargins kMolduraProvavel(4, 30, 4, 4);

// An empty description shows the code alone; code 7 with description "Lombo" shows "7 - Lombo".
QString textoMarcacao(const OpcaoLista& o) {
    const QString codigo = o.codigo.toString();
    return o.descricao.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + o.descricao;
}

// Rewrites the typed text in upper case in place and never rejects input, so the field only ever
// holds upper-case text.
class Maiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A lookup whose drop-down, when opened or closed, ends the incremental search.
class ListaEstacao : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called before the drop-down opens and after it closes; the destructor clears it because the
    // callback captures the window.
    std::function<void()> aoAbrirOuFechar;
    void showPopup() override {
        if (aoAbrirOuFechar)
            aoAbrirOuFechar();
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (aoAbrirOuFechar)
            aoAbrirOuFechar();
    }
};
}  // namespace

// The window does not own the logic object; logica_ is a reference to it. The queue's executor is
// set here and reset to null in the destructor.
TCF_Estacao7::TCF_Estacao7(EntradasEstacao& logica, QWidget* parent)
    : TCF_Single_Form7(parent), logica_(logica) {
    // F9 and F10 choose fields on a station: the base menu's filter keys give them up.
    Localizar1->setShortcut(QKeySequence());
    LimparFiltro1->setShortcut(QKeySequence());
    logica_.fila().defineExecutor(
        [](const FilaEntradas::Passo& passo) { executaMostrandoErro(passo); });

    // The message panel holds the operator message in 18 pt, at least one line high, with the
    // word-wrapped technical line below it.
    pnlMensagem = new QFrame(Corpo);
    pnlMensagem->setObjectName(QStringLiteral("pnlMensagem"));
    aplica(pnlMensagem, Papel::PainelMensagem);
    auto* lm = new QVBoxLayout(pnlMensagem);
    lm->setContentsMargins(10, 2, 10, 2);
    lm->setSpacing(0);
    lblMensagem = new QLabel(pnlMensagem);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setFont(fonte(this, 18));
    lblMensagem->setMinimumHeight(lblMensagem->fontMetrics().height() + 4);
    lblMensagem->setWordWrap(true);
    lblMensagemTecnica = new QLabel(pnlMensagem);
    lblMensagemTecnica->setObjectName(QStringLiteral("lblMensagemTecnica"));
    lblMensagemTecnica->setWordWrap(true);
    lm->addWidget(lblMensagem);
    lm->addWidget(lblMensagemTecnica);
}

TCF_Estacao7::~TCF_Estacao7() {
    // The base hides the window after this class's members are gone: nothing may reach them.
    qApp->removeEventFilter(this);
    // Drop-downs closed during the base's teardown would otherwise run a callback into this
    // window's freed pesquisa_.
    for (const Campo& c : std::as_const(campos_)) {
        if (auto* lista = dynamic_cast<ListaEstacao*>(c.widget))
            lista->aoAbrirOuFechar = nullptr;
    }
    logica_.fila().defineExecutor(nullptr);
}

// ---- Building -------------------------------------------------------------------------------

QFrame* TCF_Estacao7::adicionaCampo(int campo, int codigo, const QString& legenda,
                                    QWidget* conteudo) {
    // Builds the panel of one field: the F-key label on the left, and the caption over the content
    // on the right. A code of 0 gives an empty key label, and eventFilter ignores taps on it.
    auto* painel = new QFrame(Corpo);
    painel->setObjectName(QStringLiteral("pnlCampo%1").arg(campo));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(3, 2, 4, 2);
    linha->setSpacing(5);
    const QString tecla =
        codigo ? QStringLiteral("F%1").arg(CodigoCampo::numeroDaTecla(codigo)) : QString();
    auto* atalho = new QLabel(tecla, painel);
    atalho->setObjectName(QStringLiteral("atalhoCampo%1").arg(campo));
    atalho->setFont(fonte(this, 15));
    atalho->setAlignment(Qt::AlignCenter);
    atalho->setFixedWidth(54);
    atalho->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    atalho->setCursor(Qt::PointingHandCursor);
    auto* direita = new QVBoxLayout;
    direita->setSpacing(0);
    auto* rotulo = new QLabel(legenda, painel);
    rotulo->setFont(fonte(this, 11));
    rotulo->setVisible(!legenda.isEmpty());
    direita->addWidget(rotulo);
    direita->addWidget(conteudo);
    // The caption stays on top of a field that cannot grow.
    if (static_cast<int>(conteudo->sizePolicy().verticalPolicy()) & QSizePolicy::GrowFlag)
        direita->setStretchFactor(conteudo, 1);
    else
        direita->addStretch(1);
    linha->addWidget(atalho);
    linha->addLayout(direita, 1);

    // The entry is created or overwritten here; its widget is set separately by registraCampo,
    // usually from one of the cria functions.
    Campo& c = campos_[campo];
    c.codigo = codigo;
    c.atalho = atalho;
    c.painel = painel;
    c.legenda = rotulo;
    return painel;
}

// This may create an entry without a panel; pintaCampos leaves such fields to the station itself.
void TCF_Estacao7::registraCampo(int campo, QWidget* widget) {
    campos_[campo].widget = widget;
}

// A maximum of 0 or less leaves the length unlimited. The height is the font's line height plus 14
// px.
QLineEdit* TCF_Estacao7::criaEdit(int campo, int pontos, int maximo) {
    auto* e = new QLineEdit(Corpo);
    e->setFont(fonte(this, pontos));
    if (maximo > 0)
        e->setMaxLength(maximo);
    e->setMinimumHeight(e->fontMetrics().height() + 14);
    registraCampo(campo, e);
    // textEdited fires only for the operator's typing, not for setText, so rendered values never
    // come back as input; the renderizando_ test is a second guard.
    connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& texto) {
        if (!renderizando_)
            chama([this, campo, texto] { aoDigitar(campo, texto); });
    });
    return e;
}

QComboBox* TCF_Estacao7::criaLista(int campo) {
    auto* lista = new ListaEstacao(Corpo);
    lista->setFont(fonte(this, 14));
    lista->setMinimumHeight(lista->fontMetrics().height() + 16);
    lista->setMaxVisibleItems(12);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(12);
    // Opening or closing the list starts the incremental search afresh.
    lista->aoAbrirOuFechar = [this, campo] { pesquisa_[campo].clear(); };
    registraCampo(campo, lista);
    // activated fires for the operator's choice only. The item's id, not its text, is sent to
    // aoEscolherNaLista, and the typed search is cleared.
    connect(lista, &QComboBox::activated, this, [this, campo, lista](int indice) {
        if (renderizando_)
            return;
        pesquisa_[campo].clear();
        const QVariant id = lista->itemData(indice);
        chama([this, campo, id] { aoEscolherNaLista(campo, id); });
    });
    return lista;
}

// The marking list wraps its items left to right and is two to four lines high.
QListWidget* TCF_Estacao7::criaListaMarcacao(int campo) {
    auto* lista = new QListWidget(Corpo);
    lista->setFont(fonte(this, 12));
    lista->setFlow(QListView::LeftToRight);
    lista->setWrapping(true);
    lista->setResizeMode(QListView::Adjust);
    lista->setSpacing(3);
    lista->setMinimumHeight(lista->fontMetrics().height() * 2 + 24);
    lista->setMaximumHeight(lista->fontMetrics().height() * 4 + 30);
    registraCampo(campo, lista);
    // Every tick sends the full set of checked codes, in list order, to aoMarcar rather than only
    // the item that changed.
    connect(lista, &QListWidget::itemChanged, this, [this, campo, lista] {
        if (renderizando_)
            return;
        QStringList marcados;
        for (int i = 0; i < lista->count(); ++i) {
            const QListWidgetItem* item = lista->item(i);
            if (item->checkState() == Qt::Checked)
                marcados << item->data(Qt::UserRole).toString();
        }
        chama([this, campo, marcados] { aoMarcar(campo, marcados); });
    });
    return lista;
}

// These boxes are read-only and never take focus, so the keyboard stays with the fields.
QLineEdit* TCF_Estacao7::criaCaixaLeitura(QWidget* pai, const QString& nome, int pontos) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setFont(fonte(this, pontos));
    aplica(e, Papel::CaixaLeitura);
    return e;
}

// The button is 112 px wide, and its action runs through chama so the window renders afterwards.
QToolButton* TCF_Estacao7::adicionaBotaoEstacao(const char* nome, const QString& legenda,
                                                const QString& dica, QStyle::StandardPixmap icone,
                                                std::function<void()> acao) {
    QToolButton* b =
        adicionaBotao(QString::fromLatin1(nome), legenda, dica, style()->standardIcon(icone));
    b->setFixedWidth(112);
    connect(b, &QToolButton::clicked, this, [this, acao] { chama(acao); });
    // "&Sair" after the station's own buttons.
    for (QAction* a : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(a) == B_Sair) {
            ToolBar1->removeAction(a);
            ToolBar1->addAction(a);
            break;
        }
    }
    return b;
}

// The indicator strip is created on the first call and placed on the toolbar after whatever it
// holds at that moment. Later indicators are separated by 8 px, and rotulo, when given, receives
// the caption label.
IndicadorLeitor* TCF_Estacao7::adicionaIndicador(const char* nome, const QString& legenda,
                                                 QLabel** rotulo) {
    if (!indicadores_) {
        indicadores_ = new QWidget(ToolBar1);
        auto* l = new QHBoxLayout(indicadores_);
        l->setContentsMargins(12, 0, 8, 0);
        l->setSpacing(6);
        ToolBar1->addWidget(indicadores_);
    }
    auto* l = static_cast<QHBoxLayout*>(indicadores_->layout());
    if (l->count() > 0)
        l->addSpacing(8);
    auto* led = new IndicadorLeitor(indicadores_);
    led->setObjectName(QString::fromLatin1(nome));
    auto* texto = new QLabel(legenda, indicadores_);
    l->addWidget(led);
    l->addWidget(texto);
    if (rotulo)
        *rotulo = texto;
    return led;
}

QTableWidget* TCF_Estacao7::criaQuadro(QWidget* pai, const QString& titulo,
                                       const QStringList& colunas) {
    // A new layout is set on pai, and Qt refuses a second layout on a widget, so pai must not have
    // one yet.
    auto* l = new QVBoxLayout(pai);
    l->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(titulo, pai);
    rotulo->setFont(fonte(this, 12));
    rotulo->setAlignment(Qt::AlignCenter);
    aplica(rotulo, Papel::TituloQuadro);
    // The grid starts with no rows and one column per heading; it cannot be edited and never takes
    // focus.
    auto* grade = new QTableWidget(0, static_cast<int>(colunas.size()), pai);
    grade->setHorizontalHeaderLabels(colunas);
    grade->setFont(fonte(this, 9, false));
    grade->horizontalHeader()->setFont(fonte(this, 9));
    grade->verticalHeader()->hide();
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setFocusPolicy(Qt::NoFocus);
    grade->setAlternatingRowColors(true);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setMinimumSectionSize(24);
    grade->setTextElideMode(Qt::ElideRight);
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 4);
    l->addWidget(rotulo);
    l->addWidget(grade, 1);
    return grade;
}

// The validator is parented to the edit, which owns and deletes it.
void TCF_Estacao7::poeMaiusculas(QLineEdit* e) {
    e->setValidator(new Maiusculas(e));
}

QWidget* TCF_Estacao7::mostrador(QWidget* pai, const QString& legenda, QWidget* valor) const {
    auto* caixa = new QWidget(pai);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* rotulo = new QLabel(legenda, caixa);
    rotulo->setFont(fonte(pai, 10));
    aplica(rotulo, Papel::LegendaValor);
    l->addWidget(rotulo);
    l->addWidget(valor);
    return caixa;
}

// The value shows "?" until the first render sets it.
QLabel* TCF_Estacao7::valor(QWidget* pai, int pontos, const QString& nome) const {
    auto* v = new QLabel(QStringLiteral("?"), pai);
    v->setObjectName(nome);
    v->setFont(fonte(pai, pontos));
    v->setAlignment(Qt::AlignCenter);
    v->setMinimumHeight(v->fontMetrics().height() + 4);
    aplica(v, Papel::Valor);
    return v;
}

// value() does not insert into campos_, unlike operator[], so asking for an unknown field leaves
// the map unchanged.
QWidget* TCF_Estacao7::widgetDoCampo(int campo) const {
    return campos_.value(campo).widget;
}

QLabel* TCF_Estacao7::atalhoDoCampo(int campo) const {
    return campos_.value(campo).atalho;
}

QLabel* TCF_Estacao7::legendaDoCampo(int campo) const {
    return campos_.value(campo).legenda;
}

// ---- Rendering ------------------------------------------------------------------------------

void TCF_Estacao7::renderiza() {
    // A render triggered from inside mostraEstado returns at once, and while the flag is set the
    // widget handlers above drop their signals.
    if (renderizando_)
        return;
    renderizando_ = true;
    mostraEstado();
    renderizando_ = false;
}

// Unchanged text is not set again; setText on a line edit would move its cursor and drop its
// selection.
void TCF_Estacao7::poeTexto(QLineEdit* e, const QString& texto) {
    if (e->text() != texto)
        e->setText(texto);
}

void TCF_Estacao7::poeTexto(QLabel* l, const QString& texto) {
    if (l->text() != texto)
        l->setText(texto);
}

void TCF_Estacao7::mostraMensagens(const LinhasMensagem& m) {
    poeTexto(lblMensagem, m.mensagem);
    poeTexto(lblMensagemTecnica, m.tecnica);
    // The technical line's font is rebuilt only when its point size changes.
    if (lblMensagemTecnica->font().pointSize() != m.tamanhoTecnica)
        lblMensagemTecnica->setFont(fonte(this, m.tamanhoTecnica));
    defineFolha(lblMensagem, folhaMensagem(m.mensagemVermelha));
    defineFolha(lblMensagemTecnica, folhaMensagem(m.tecnicaVermelha));
}

// With signals blocked, the items are rebuilt only when count, ids or descriptions differ. The
// selection is the first option whose id equals selecionado. A null value or an id not among the
// options leaves no item selected (index -1).
void TCF_Estacao7::mostraLista(QComboBox* lista, const QVector<OpcaoLista>& opcoes,
                               const QVariant& selecionado) {
    const QSignalBlocker bloqueio(lista);
    bool iguais = lista->count() == opcoes.size();
    for (int i = 0; iguais && i < lista->count(); ++i)
        iguais = lista->itemData(i) == opcoes[i].id && lista->itemText(i) == opcoes[i].descricao;
    if (!iguais) {
        lista->clear();
        for (const OpcaoLista& o : opcoes)
            lista->addItem(o.descricao, o.id);
    }
    int indice = -1;
    if (!selecionado.isNull()) {
        for (int i = 0; i < opcoes.size() && indice < 0; ++i) {
            if (opcoes[i].id == selecionado)
                indice = i;
        }
    }
    if (lista->currentIndex() != indice)
        lista->setCurrentIndex(indice);
}

void TCF_Estacao7::mostraMarcacao(QListWidget* lista, const QVector<OpcaoLista>& opcoes,
                                  const QStringList& marcados, bool aberta) {
    // Items are compared by code and display text, and rebuilt only when either differs.
    const QSignalBlocker bloqueio(lista);
    bool iguais = lista->count() == opcoes.size();
    for (int i = 0; iguais && i < lista->count(); ++i) {
        iguais = lista->item(i)->data(Qt::UserRole).toString() == opcoes[i].codigo.toString() &&
                 lista->item(i)->text() == textoMarcacao(opcoes[i]);
    }
    if (!iguais) {
        lista->clear();
        for (const OpcaoLista& o : opcoes) {
            auto* item = new QListWidgetItem(textoMarcacao(o), lista);
            item->setData(Qt::UserRole, o.codigo.toString());
            item->setToolTip(o.descricao);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);  // without a state there is no box to tick
        }
    }
    for (int i = 0; i < lista->count(); ++i) {
        QListWidgetItem* item = lista->item(i);
        const bool marcado = marcados.contains(item->data(Qt::UserRole).toString());
        const Qt::CheckState estado = marcado ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != estado)
            item->setCheckState(estado);
        // A closed list shows only its ticked rows; an open one shows all of them.
        lista->setRowHidden(i, !aberta && !marcado);
    }
}

// Restyles every shortcut panel. Only the active field's widget is enabled, except the confirm
// field, which follows confirmaHabilitado whether or not it is active.
void TCF_Estacao7::pintaCampos(int ativo, const QSet<int>& destacados, const QSet<int>& anomalias,
                               bool confirmaHabilitado) {
    for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
        const int campo = i.key();
        const Campo& c = i.value();
        if (!c.painel)
            continue;  // a field outside the shortcut panels is the station's own
        const bool anomalia = anomalias.contains(campo);
        const bool eAtivo = campo == ativo;
        defineFolha(c.atalho, folhaAtalho(destacados.contains(campo)));
        defineFolha(c.painel, folhaPainel(c.painel->objectName(), anomalia));
        defineFolha(c.legenda, folhaLegenda(anomalia));
        if (!c.widget)
            continue;
        if (campo == campoConfirma_) {
            c.widget->setEnabled(confirmaHabilitado);
            defineFolha(c.widget, folhaConfirma(confirmaHabilitado, eAtivo));
            continue;
        }
        c.widget->setEnabled(eAtivo);
        // Any combo box, ListaEstacao included, is styled as QComboBox; other widgets by their
        // meta-object class name.
        const QString classe = qobject_cast<QComboBox*>(c.widget)
                                   ? QStringLiteral("QComboBox")
                                   : QString::fromLatin1(c.widget->metaObject()->className());
        defineFolha(c.widget, folhaCampo(classe, eAtivo, anomalia));
    }
}

// semCampo is dereferenced whenever the field has no usable widget, so it must not be null.
void TCF_Estacao7::mostraFoco(int ativo, QWidget* semCampo) {
    const bool mudou = ativo != campoMostrado_;
    if (mudou)
        fechaListas();
    campoMostrado_ = ativo;
    QWidget* alvo = widgetDoCampo(ativo);
    if (!alvo || !alvo->isEnabled() || !alvo->isVisibleTo(this))
        alvo = semCampo;  // no text field: the keyboard-wedge reader hears the keys
    if (alvo->focusPolicy() == Qt::NoFocus)
        alvo->setFocusPolicy(Qt::ClickFocus);
    // The focus is set again when either the application's focus widget or this window's own
    // remembered one differs from the target.
    if (QApplication::focusWidget() != alvo || focusWidget() != alvo)
        alvo->setFocus(Qt::OtherFocusReason);
    // Only when the active field changes is a text field's content selected, so the operator's
    // first key replaces it.
    if (mudou) {
        if (auto* texto = qobject_cast<QLineEdit*>(alvo))
            texto->selectAll();
    }
}

void TCF_Estacao7::fechaListas() {
    for (const Campo& c : std::as_const(campos_)) {
        if (auto* lista = qobject_cast<QComboBox*>(c.widget))
            lista->hidePopup();
    }
}

// The desired width is 1024, plus the side grid's minimum width and kEspacoQuadro when the grid is
// shown. The height is the size hint, and both are at least the minimum size hint.
QSize TCF_Estacao7::tamanhoPara(const QRect& livre) const {
    // Rows just shown or hidden count at once: the inner layout first, then the window's.
    layoutCorpo()->activate();
    layout()->activate();
    const QSize minimo = minimumSizeHint();
    int largura = kLarguraCampos;
    if (quadro_ && quadro_->isVisibleTo(this))
        largura += quadro_->minimumWidth() + kEspacoQuadro;
    const QSize desejado(std::max(largura, minimo.width()),
                         std::max(sizeHint().height(), minimo.height()));
    // The real frame once the window manager has drawn one, else the usual one.
    const QRect janela = geometry();
    const QRect moldura = frameGeometry();
    // The margins are null until a window manager has framed the window; kMolduraProvavel is used
    // then.
    QMargins margens(janela.left() - moldura.left(), janela.top() - moldura.top(),
                     moldura.right() - janela.right(), moldura.bottom() - janela.bottom());
    if (margens.isNull())
        margens = kMolduraProvavel;
    // Example: a 1366 x 728 free area less margins of 4, 30, 4, 4 caps the size at 1358 x 694. The
    // minimum size still wins over the screen.
    return desejado.boundedTo(livre.marginsRemoved(margens).size()).expandedTo(minimo);
}

// A maximised or full-screen window keeps its size. Without a screen the free area is unbounded,
// so only the desired size applies.
void TCF_Estacao7::ajustaTamanho() {
    if (isMaximized() || isFullScreen())
        return;
    const QScreen* tela = screen();
    const QRect livre =
        tela ? tela->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(tamanhoPara(livre));
    if (!tela || !isVisible())
        return;  // a dialog is centred on the screen when it is shown
    // Grown while shown: pulled back inside the screen's free area.
    const QRect f = frameGeometry();
    // Example: a free area from 0 to 1365 and a 1100 px frame at x 400 gives min(400, 266), so the
    // window moves to x 266.
    const int x = std::max(livre.left(), std::min(f.left(), livre.right() + 1 - f.width()));
    const int y = std::max(livre.top(), std::min(f.top(), livre.bottom() + 1 - f.height()));
    if (x != f.left() || y != f.top())
        move(x, y);
}

// ---- Input ----------------------------------------------------------------------------------

void TCF_Estacao7::chama(const std::function<void()>& passo) {
    // Only a call that found the queue idle renders afterwards; calls made while it is busy leave
    // rendering to that outer call.
    FilaEntradas& fila = logica_.fila();
    const bool livre = !fila.ocupada();
    fila.executa(passo);
    if (livre)
        renderiza();
}

// The logic is opened on the first show only.
void TCF_Estacao7::showEvent(QShowEvent* e) {
    TCF_Single_Form7::showEvent(e);
    if (aberta_)
        return;
    aberta_ = true;
    chama([this] { logica_.abre(); });
}

// The logic's fecha step runs on every close event, before the base class handles it.
void TCF_Estacao7::closeEvent(QCloseEvent* e) {
    chama([this] { logica_.fecha(); });
    TCF_Single_Form7::closeEvent(e);
}

bool TCF_Estacao7::ehDestaJanela(const QWidget* w) const {
    // A dialog the station opens is a window of its own and keeps its keys; a drop-down's list
    // is still the station's.
    for (; w; w = w->parentWidget()) {
        if (w == this)
            return true;
        if (w->isWindow() && w->windowType() != Qt::Popup)
            return false;
    }
    return false;
}

int TCF_Estacao7::campoDe(const QWidget* w) const {
    // The field's widget itself or a part of it (a drop-down's list, a line edit's overlay).
    for (; w && w != this; w = w->parentWidget()) {
        for (auto i = campos_.cbegin(); i != campos_.cend(); ++i) {
            if (i.value().widget == w)
                return i.key();
        }
    }
    return kNenhum;
}

bool TCF_Estacao7::ehTexto(int campo) const {
    return qobject_cast<QLineEdit*>(widgetDoCampo(campo)) != nullptr;
}

bool TCF_Estacao7::ehLista(int campo) const {
    QWidget* w = widgetDoCampo(campo);
    return qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
}

bool TCF_Estacao7::eventFilter(QObject* alvo, QEvent* e) {
    if (!alvo->isWidgetType())
        return TCF_Single_Form7::eventFilter(alvo, e);
    auto* w = static_cast<QWidget*>(alvo);
    switch (e->type()) {
        case QEvent::KeyPress: {
            // Each key once, where it is delivered: the focused widget, or the window without one.
            // A window that is not the active one (no window manager to reactivate it after a
            // drop-down closed, as on a kiosk station) still gets its keys in its own focus widget.
            QWidget* foco = QApplication::focusWidget();
            if (!foco && w->window() == this)
                foco = focusWidget();
            // An unhandled key propagates to the parents and passes this filter again for each
            // one. Matching the receiver against the focus widget keeps trataTecla to one call per
            // press.
            const bool entregue = foco ? w == foco : w == this;
            if (entregue && ehDestaJanela(w) && trataTecla(foco, static_cast<QKeyEvent*>(e)))
                return true;
            break;
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Only the operator's own moves count: not those the window makes when it renders, nor
            // the focus coming back with the window or going to a drop-down.
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (renderizando_ || razao == Qt::ActiveWindowFocusReason ||
                razao == Qt::PopupFocusReason || !ehDestaJanela(w))
                break;
            // Focus moves inside parts of a field, such as a drop-down's view, are not treated as
            // entering or leaving that field.
            const int campo = campoDe(w);
            if (campo == kNenhum || widgetDoCampo(campo) != w)
                break;
            if (e->type() == QEvent::FocusIn) {
                pesquisa_[campo].clear();
                chama([this, campo] { aoEntrarNoCampo(campo); });
            } else if (ehLista(campo)) {
                chama([this, campo] { aoSairDaLista(campo); });
            }
            break;
        }
        case QEvent::MouseButtonPress: {
            // A touch or click on a shortcut panel is its function key.
            if (!ehDestaJanela(w))
                break;
            // Panels with code 0 are not clickable. A handled press returns true, so the label
            // receives no click.
            for (const Campo& c : std::as_const(campos_)) {
                if (c.atalho == w && w->isEnabled() && c.codigo != 0) {
                    const int codigo = c.codigo;
                    fechaListas();
                    chama([this, codigo] { logica_.teclaFuncao(codigo); });
                    return true;
                }
            }
            break;
        }
        default:
            break;
    }
    return TCF_Single_Form7::eventFilter(alvo, e);
}

// The tests run in a fixed order. Plain F-keys come first, then Alt+F-keys, then Ctrl+Shift+B and
// D, then characters for the reader outside text fields, then Enter, and finally incremental
// search in lists or the field's own key handler. A true return consumes the key.
bool TCF_Estacao7::trataTecla(QWidget* foco, QKeyEvent* tecla) {
    const int k = tecla->key();
    // The keypad flag is dropped, so the keypad's Enter and digits count the same as the main
    // keyboard's.
    const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
    const int campo = campoDe(foco);

    // Shift does not exclude a key here, so Shift+F3 acts as F3. F1 to F12 map to 1 to 12 before
    // CodigoCampo::daTecla.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // A key held down is one press: toggles and confirmation do not run away.
        if (!tecla->isAutoRepeat()) {
            fechaListas();
            const int codigo = CodigoCampo::daTecla(k - Qt::Key_F1 + 1);
            chama([this, codigo] { logica_.teclaFuncao(codigo); });
        }
        return true;
    }
    // Only Alt alone qualifies; Alt+Shift+F-keys match neither branch and go on to the later
    // tests.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12 && mods == Qt::AltModifier) {
        if (!tecla->isAutoRepeat()) {
            fechaListas();
            const int codigo = CodigoCampo::comAlt(CodigoCampo::daTecla(k - Qt::Key_F1 + 1));
            chama([this, codigo] { logica_.teclaFuncao(codigo); });
        }
        return true;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && (k == Qt::Key_B || k == Qt::Key_D)) {
        if (k == Qt::Key_B)
            chama([this] { logica_.codigoBarrasManual(); });
        else
            chama([this] { logica_.alteraDataAbate(); });
        return true;
    }

    const bool enter = (k == Qt::Key_Return || k == Qt::Key_Enter) && mods == Qt::NoModifier;
    const bool naLista = foco && foco->window() != this;  // an open drop-down
    // Enter is passed to the reader as '\r', and other keys only when they produce one printable
    // character.
    if (!ehTexto(campo) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // Outside the text fields the keyboard-wedge reader sees every character first.
        const QString texto = tecla->text();
        const QChar ch = enter ? QChar(u'\r') : (texto.size() == 1 ? texto.at(0) : QChar());
        if (ch == u'\r' || ch.isPrint()) {
            // While the queue is busy the character is queued and always consumed, since whether
            // the reader wants it is not known yet.
            if (logica_.fila().ocupada()) {
                chama([this, ch] { logica_.teclaLeitor(ch); });
                return true;
            }
            // engolida is read right after chama and stays false unless the step has run by then.
            // A character the reader does not claim goes on to the Enter, list and text handling
            // below.
            bool engolida = false;
            chama([this, ch, &engolida] { engolida = logica_.teclaLeitor(ch); });
            if (engolida)
                return true;
        }
    }
    // Inside an open drop-down Enter is left to the list. Everywhere else it becomes aoEnter for
    // the focused field, including kNenhum.
    if (enter) {
        if (naLista)
            return false;  // the drop-down takes its highlighted row
        chama([this, campo] { aoEnter(campo); });
        return true;
    }
    if (ehLista(campo))
        return pesquisaIncremental(campo, tecla);
    if (ehTexto(campo))
        return aoTeclarNoCampo(campo, tecla);
    return false;
}

// The arrow keys restart the search and still move the list. Keys that are not one printable
// character pass through untouched.
bool TCF_Estacao7::pesquisaIncremental(int campo, QKeyEvent* tecla) {
    const int k = tecla->key();
    if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) {
        pesquisa_[campo].clear();
        return false;
    }
    const QString texto = tecla->text();
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return false;
    auto* marcacao = qobject_cast<QListWidget*>(widgetDoCampo(campo));
    // In a marking list the space bar is left to tick the current row and is not added to the
    // search.
    if (marcacao && texto == QLatin1String(" "))
        return false;  // the space ticks the row
    // Characters accumulate, so "C" then "A" searches for the prefix "CA", case-insensitively. A
    // character is consumed even when nothing matches, and the text stays until it is cleared.
    QString& pesquisa = pesquisa_[campo];
    pesquisa += texto;

    // In a marking list only the first visible match becomes current; nothing is ticked and the
    // logic is not told.
    if (marcacao) {
        for (int i = 0; i < marcacao->count(); ++i) {
            if (!marcacao->isRowHidden(i) &&
                marcacao->item(i)->text().startsWith(pesquisa, Qt::CaseInsensitive)) {
                marcacao->setCurrentRow(i);
                break;
            }
        }
        return true;
    }
    auto* lista = static_cast<QComboBox*>(widgetDoCampo(campo));
    for (int i = 0; i < lista->count(); ++i) {
        if (!lista->itemText(i).startsWith(pesquisa, Qt::CaseInsensitive))
            continue;
        // Choosing an item that is already current sends nothing; a new match is also highlighted
        // in the open drop-down and reported with its id.
        if (i != lista->currentIndex()) {
            lista->setCurrentIndex(i);
            if (lista->view()->isVisible())
                lista->view()->setCurrentIndex(lista->model()->index(i, 0));
            const QVariant id = lista->itemData(i);
            chama([this, campo, id] { aoEscolherNaLista(campo, id); });
        }
        break;
    }
    return true;
}
