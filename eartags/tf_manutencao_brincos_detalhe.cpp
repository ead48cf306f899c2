/*
 * The lot detail dialog. It shows a header with the lot's sequence, rancher and property; an
 * editable grid of the lot's records over cdsRegistros; side buttons to move, print, mark and
 * delete; and tabs for the current record's anomalies and quality occurrences. logica_ holds the
 * record rules and receives both cdsRegistros and the main screen's ManutencaoBrincos. Every cell
 * choice or mark toggle goes through escolheu, which writes one field, asks the logic to save, and
 * cancels the edit if the save does not happen. The dataset's current row drives the lower tabs,
 * which reload on each change. abre must run before exec, since it loads the lot and applies the
 * permissions.
 */
#include "eartags/tf_manutencao_brincos_detalhe.h"

#include "devices/tf_impressao_grf.h"
#include "eartags/delegado_lista.h"
#include "eartags/anomalias_registro.h"
#include "eartags/manutencao_brincos.h"
#include "eartags/tf_manutencao_brincos_detalhe_item.h"
#include "framework/conjunto_editavel.h"
#include "framework/estilo_grade.h"
#include "framework/tkx_pesquisa.h"
#include "module/consulta.h"
#include "module/dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFormLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Same shape as a plain option list: column 0 is the value, column 1 the text, one entry per row.
DelegadoLista::Opcoes lista(const QString& sql, const QVector<QPair<QString, QVariant>>& params = {}) {
    DelegadoLista::Opcoes opcoes;
    Consulta c(sql);
    for (const auto& [nome, valor] : params)
        c.param(nome, valor);
    c.executa();
    while (c.proximo())
        opcoes.append({c.valor(0), c.valor(1).toString()});
    return opcoes;
}

// Side buttons are flat (auto-raise) with 24-pixel icons, so the side column keeps a uniform look.
QToolButton* botaoLateral(QWidget* pai, const QString& nome, const QString& dica, const QIcon& icone) {
    auto* b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setIcon(icone);
    b->setAutoRaise(true);
    b->setIconSize(QSize(24, 24));
    return b;
}
}  // namespace

// logica_ is handed cdsRegistros, so that member must be declared before logica_ in the class for
// the pointer to exist when logica_ is built.
TF_ManutencaoBrincosDetalhe::TF_ManutencaoBrincosDetalhe(ManutencaoBrincos* loteView, QWidget* parent)
    : TCF_Single_Form7(parent),
      cdsRegistros(new ConjuntoEditavel(QStringLiteral("cdsRegistros"), this)),
      logica_(cdsRegistros, loteView),
      loteView_(loteView) {
    setObjectName(QStringLiteral("F_ManutencaoBrincosDetalhe"));
    setWindowTitle(QStringLiteral("Consulta de Rastreabilidade Detalhe"));

    B_CarregarGRF = adicionaBotao(QStringLiteral("B_CarregarGRF"), QStringLiteral("&Carregar GRF"),
                                  QStringLiteral("Carrega as imagens GRF do layout de classificação"),
                                  style()->standardIcon(QStyle::SP_DialogOpenButton));
    B_CarregarGRF->setFixedWidth(110);   // the caption whole, not cut
    connect(B_CarregarGRF, &QToolButton::clicked, this, [this] {
        executaMostrandoErro([this] {
            // The logic prepares first; the GRF dialog opens only when that step did not throw.
            logica_.preparaCarregarGRF();
            TF_ImpressaoGRF7 tela(this);
            tela.exec();
        });
    });

    B_IncluirRegistro = adicionaBotao(QStringLiteral("B_IncluirRegistro"), QStringLiteral("&Incluir"),
                                      QStringLiteral("Inclui um registro no lote"),
                                      style()->standardIcon(QStyle::SP_FileIcon));
    connect(B_IncluirRegistro, &QToolButton::clicked, this, &TF_ManutencaoBrincosDetalhe::incluiRegistro);

    auto* cabecalho = new QFormLayout;
    lblSequencia = new QLabel;
    lblPecuarista = new QLabel;
    lblPropriedade = new QLabel;
    cabecalho->addRow(QStringLiteral("Sequência:"), lblSequencia);
    cabecalho->addRow(QStringLiteral("Pecuarista:"), lblPecuarista);
    cabecalho->addRow(QStringLiteral("Propriedade Rural:"), lblPropriedade);
    layoutCorpo()->addLayout(cabecalho);

    auto* meio = new QHBoxLayout;
    grdRegistros = new QTableView(Corpo);
    grdRegistros->setObjectName(QStringLiteral("grdRegistros"));
    grdRegistros->setModel(cdsRegistros);
    grdRegistros->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRegistros->setSelectionMode(QAbstractItemView::SingleSelection);
    // Arrows walk the cells; Tab goes on to the side buttons and the anomaly entry.
    grdRegistros->setTabKeyNavigation(false);
    grdRegistros->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
    aplicaEstiloGrade(grdRegistros);
    meio->addWidget(grdRegistros, 1);
    auto* lateral = new QVBoxLayout;
    QStyle* s = style();
    btnAdianta = botaoLateral(Corpo, QStringLiteral("btnAdianta"),
                              QStringLiteral("Adianta Ordem de Abate do Lote Selecionado"),
                              s->standardIcon(QStyle::SP_ArrowUp));
    btnRetarda = botaoLateral(Corpo, QStringLiteral("btnRetarda"),
                              QStringLiteral("Retarda a Sequência de Abate do Lote Selecionado"),
                              s->standardIcon(QStyle::SP_ArrowDown));
    btnImprime = botaoLateral(Corpo, QStringLiteral("btnImprime"), QStringLiteral("Imprime Etiquetas."),
                              s->standardIcon(QStyle::SP_DialogSaveButton));
    btnSelecionarTodos = botaoLateral(Corpo, QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                      s->standardIcon(QStyle::SP_DialogYesButton));
    btnDesmarcarTodos = botaoLateral(Corpo, QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                     s->standardIcon(QStyle::SP_DialogNoButton));
    btnInverterSelecao = botaoLateral(Corpo, QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"),
                                      s->standardIcon(QStyle::SP_BrowserReload));
    btnExclui = botaoLateral(Corpo, QStringLiteral("btnExclui"), QStringLiteral("Exclui DIA do Lote."),
                             s->standardIcon(QStyle::SP_TrashIcon));
    for (QToolButton* b : {btnAdianta, btnRetarda, btnImprime, btnSelecionarTodos, btnDesmarcarTodos,
                           btnInverterSelecao, btnExclui})
        lateral->addWidget(b);
    lateral->addStretch();
    meio->addLayout(lateral);
    layoutCorpo()->addLayout(meio, 3);

    pgcAbas = new QTabWidget(Corpo);
    cdsAnomalias = new ConjuntoEditavel(QStringLiteral("cdsAnomalias"), this);
    grdAnomalias = new QTableView;
    grdAnomalias->setObjectName(QStringLiteral("grdAnomalias"));
    grdAnomalias->setModel(cdsAnomalias);
    grdAnomalias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    aplicaEstiloGrade(grdAnomalias);
    auto* abaAnomalias = new QWidget;
    auto* layoutAnomalias = new QVBoxLayout(abaAnomalias);
    auto* linhaAnomalia = new QHBoxLayout;
    cbxPonto = new QComboBox;
    cbxPonto->setObjectName(QStringLiteral("cbxPonto"));
    for (const char* p : {"CUR", "CAL", "CRO", "DIF", "FIN", "PH", "CAM"})
        cbxPonto->addItem(QString::fromLatin1(p));
    // DIF is the starting point. These combo texts are passed on unchanged as the anomaly point.
    cbxPonto->setCurrentText(QStringLiteral("DIF"));
    cbxBanda = new QComboBox;
    cbxBanda->setObjectName(QStringLiteral("cbxBanda"));
    cbxBanda->addItems({QStringLiteral("AB"), QStringLiteral("A"), QStringLiteral("B")});
    edtMotivo = new QLineEdit;
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setPlaceholderText(QStringLiteral("Motivo Desclassificação"));
    btnIncluirAnomalia = new QPushButton(QStringLiteral("Incluir Anomalia"));
    btnExcluirAnomalia = new QPushButton(QStringLiteral("Excluir Anomalia"));
    auto* lblPonto = new QLabel(QStringLiteral("Ponto Controle:"));
    lblPonto->setBuddy(cbxPonto);
    auto* lblBanda = new QLabel(QStringLiteral("Banda:"));
    lblBanda->setBuddy(cbxBanda);
    linhaAnomalia->addWidget(lblPonto);
    linhaAnomalia->addWidget(cbxPonto);
    linhaAnomalia->addWidget(lblBanda);
    linhaAnomalia->addWidget(cbxBanda);
    auto* lblMotivo = new QLabel(QStringLiteral("M&otivo:"));
    lblMotivo->setBuddy(edtMotivo);
    linhaAnomalia->addWidget(lblMotivo);
    linhaAnomalia->addWidget(edtMotivo, 1);
    kxPesquisaMotivo = new TkxPesquisa;
    kxPesquisaMotivo->setObjectName(QStringLiteral("kxPesquisaMotivo"));
    kxPesquisaMotivo->setToolTip(QStringLiteral("Pesquisa os motivos (F3)"));
    kxPesquisaMotivo->Width = 520;
    // setReturn makes the search write its result into edtMotivo. The next lines remove the
    // search's own triggers so it cannot open before the screen has built its SQL.
    kxPesquisaMotivo->setReturn(edtMotivo);
    // F3 and the button ask the screen first: the point may be missing.
    edtMotivo->removeEventFilter(kxPesquisaMotivo);
    disconnect(kxPesquisaMotivo, &QToolButton::clicked, kxPesquisaMotivo, &TkxPesquisa::abrePesquisa);
    connect(kxPesquisaMotivo, &QToolButton::clicked, this, &TF_ManutencaoBrincosDetalhe::pesquisaMotivo);
    // WidgetShortcut limits F3 to when edtMotivo has focus.
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), edtMotivo);
    f3->setContext(Qt::WidgetShortcut);
    connect(f3, &QShortcut::activated, this, &TF_ManutencaoBrincosDetalhe::pesquisaMotivo);
    linhaAnomalia->addWidget(kxPesquisaMotivo);
    linhaAnomalia->addWidget(btnIncluirAnomalia);
    linhaAnomalia->addWidget(btnExcluirAnomalia);
    layoutAnomalias->addLayout(linhaAnomalia);
    layoutAnomalias->addWidget(grdAnomalias, 1);
    pgcAbas->addTab(abaAnomalias, QStringLiteral("Anomalias"));
    // The pH point has one reason: its own.
    connect(cbxPonto, &QComboBox::currentTextChanged, this, [this](const QString& p) {
        // Comparing the trimmed, upper-cased text lets any spelling of the pH point fill the
        // reason.
        if (p.trimmed().toUpper() == QLatin1String("PH"))
            edtMotivo->setText(QStringLiteral("PH"));
    });
    connect(edtMotivo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText only runs when the case differs, and setText does not emit textEdited, so this
        // never loops.
        if (t != t.toUpper())
            edtMotivo->setText(t.toUpper());
    });
    connect(btnIncluirAnomalia, &QPushButton::clicked, this, [this] {
        executaMostrandoErro([this] {
            // The point is sent only when REBAIXAMENTO_PROCEDENCIA is 1. Otherwise it is passed as
            // an empty string.
            const QString ponto = logica_.parametros.REBAIXAMENTO_PROCEDENCIA == 1 ? cbxPonto->currentText() : QString();
            // The reason text is kept when the logic refuses it, so the operator can correct it.
            if (logica_.incluiAnomalia(ponto, cbxBanda->currentText(), edtMotivo->text()))
                edtMotivo->clear();
        });
    });
    connect(btnExcluirAnomalia, &QPushButton::clicked, this, [this] {
        executaMostrandoErro([this] {
            if (!cdsAnomalias->ativo() || cdsAnomalias->vazio())
                return;
            // The row to delete is identified by its reason and band, as read from the current
            // anomaly row.
            logica_.excluiAnomalia(cdsAnomalias->valor(QStringLiteral("motivo_desclassificacao")).toString(),
                                   cdsAnomalias->valor(QStringLiteral("banda")).toString());
        });
    });
    abaOcorrencias = new QWidget;
    auto* layoutOcorrencias = new QVBoxLayout(abaOcorrencias);
    auto* linhaOcorrencia = new QHBoxLayout;
    cbxBandaOcorrencia = new QComboBox;
    cbxBandaOcorrencia->setObjectName(QStringLiteral("cbxBandaOcorrencia"));
    cbxBandaOcorrencia->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB")});
    cbxOcorrencia = new QComboBox;
    cbxOcorrencia->setObjectName(QStringLiteral("cbxOcorrencia"));
    cbxOcorrencia->setMinimumWidth(200);
    btnIncluirOcorrencia = new QPushButton(QStringLiteral("Incluir Ocorrências"));
    btnExcluirOcorrencia = new QPushButton(QStringLiteral("Excluir Ocorrências"));
    btnGravarOcorrencia = new QPushButton(QStringLiteral("Gravar Ocorrência Qualidade"));
    linhaOcorrencia->addWidget(new QLabel(QStringLiteral("Banda:")));
    linhaOcorrencia->addWidget(cbxBandaOcorrencia);
    linhaOcorrencia->addWidget(new QLabel(QStringLiteral("Ocorrência:")));
    linhaOcorrencia->addWidget(cbxOcorrencia, 1);
    linhaOcorrencia->addWidget(btnIncluirOcorrencia);
    linhaOcorrencia->addWidget(btnGravarOcorrencia);
    linhaOcorrencia->addWidget(btnExcluirOcorrencia);
    cdsOcorrencias = new ConjuntoEditavel(QStringLiteral("cdsOcorrencias"), this);
    grdOcorrencias = new QTableView;
    grdOcorrencias->setObjectName(QStringLiteral("grdOcorrencias"));
    grdOcorrencias->setModel(cdsOcorrencias);
    grdOcorrencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOcorrencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    aplicaEstiloGrade(grdOcorrencias);
    layoutOcorrencias->addLayout(linhaOcorrencia);
    layoutOcorrencias->addWidget(grdOcorrencias, 1);
    pgcAbas->addTab(abaOcorrencias, QStringLiteral("Ocorrências Qualidade"));
    // "Incluir" opens the entry (band and code); "Gravar" writes it.
    const auto entradaOcorrencia = [this](bool aberta) {
        cbxBandaOcorrencia->setEnabled(aberta);
        cbxOcorrencia->setEnabled(aberta);
        btnGravarOcorrencia->setEnabled(aberta);
        btnIncluirOcorrencia->setEnabled(!aberta);
        grdRegistros->setEnabled(!aberta);
    };
    entradaOcorrencia(false);
    connect(btnIncluirOcorrencia, &QPushButton::clicked, this, [this, entradaOcorrencia] {
        entradaOcorrencia(true);
        cbxOcorrencia->setFocus();
    });
    connect(btnGravarOcorrencia, &QPushButton::clicked, this, [this, entradaOcorrencia] {
        executaMostrandoErro([this] {
            logica_.incluiOcorrencia(cbxOcorrencia->currentData().toInt(), cbxBandaOcorrencia->currentText());
        });
        // The entry closes and the list reloads even when the save failed, so the grid shows what
        // is really recorded.
        entradaOcorrencia(false);
        executaMostrandoErro([this] { abreOcorrencias(); });
    });
    connect(btnExcluirOcorrencia, &QPushButton::clicked, this, [this] {
        executaMostrandoErro([this] {
            if (!cdsOcorrencias->ativo() || cdsOcorrencias->vazio())
                return;
            logica_.excluiOcorrencia(cdsOcorrencias->valor(QStringLiteral("id_ocorrencia_qualidade")).toInt(),
                                     cdsOcorrencias->valor(QStringLiteral("banda")).toString());
            abreOcorrencias();
        });
    });
    connect(pgcAbas, &QTabWidget::currentChanged, this, [this](int aba) {
        // The occurrences reload whenever their tab becomes current, picking up changes made while
        // another tab was shown.
        if (pgcAbas->widget(aba) == abaOcorrencias)
            executaMostrandoErro([this] { abreOcorrencias(); });
    });
    layoutCorpo()->addWidget(pgcAbas, 2);

    const auto escolhe = [this](const QModelIndex& i, const QVariant& v) { escolheu(i, v); };
    // Captures by reference, but it is called only while the constructor runs. Each delegate
    // receives its own copy of escolhe.
    const auto delegado = [&](int coluna, std::function<DelegadoLista::Opcoes()> opcoes) {
        auto* d = new DelegadoLista(std::move(opcoes), escolhe, this);
        grdRegistros->setItemDelegateForColumn(coluna, d);
        return d;
    };
    // Columns of the records query: 2 DIA, 3 tag, 4-5 destinations, 7 sex, 8 age, 9 breed. The DIA
    // and tag lists offer only what no other record of the day carries.
    delegado(2, [this] { return logica_.opcoesDia(); });
    delegado(3, [this] { return logica_.opcoesBrinco(); });
    // This list includes condemnation and inactive destinations, unlike the list offered when a
    // record is added by hand.
    const QString destinos = QStringLiteral(
        "SELECT id_tipificacao_gado, descricao FROM velta_pec.tipificacao_gado ORDER BY descricao");
    delegado(4, [destinos] { return lista(destinos); })->recarrega();
    delegado(5, [destinos] { return lista(destinos); })->recarrega();
    delegado(7, [] {
        return DelegadoLista::Opcoes{{QStringLiteral("M"), QStringLiteral("M")}, {QStringLiteral("F"), QStringLiteral("F")}};
    });
    delegado(8, [] { return lista(QStringLiteral("SELECT id_idade, descricao FROM velta_pec.idade ORDER BY codigo_idade")); })
        ->recarrega();
    delegado(9, [] { return lista(QStringLiteral("SELECT id_raca, descricao FROM velta_pec.raca ORDER BY descricao")); })
        ->recarrega();

    connect(cdsRegistros, &ConjuntoEditavel::abriu, this, [this] {
        // Columns from 10 on are hidden; the first ten are the ones the delegates above are mapped
        // to.
        for (int i = 10; i < cdsRegistros->columnCount(); ++i)
            grdRegistros->setColumnHidden(i, true);
        // Column 0 is the print mark and is shown only to users allowed to change records.
        grdRegistros->setColumnHidden(0, !logica_.Permitido);
        grdRegistros->setColumnHidden(5, logica_.parametros.UTILIZA_DESCLASSIFICACAO_BANDA != 1);
        // Without band declassification the single destination column is given the caption
        // "Destino".
        if (logica_.parametros.UTILIZA_DESCLASSIFICACAO_BANDA != 1)
            cdsRegistros->campo(QStringLiteral("id_tipificacao")).titulo = QStringLiteral("Destino");
        grdRegistros->resizeColumnsToContents();
        if (!cdsRegistros->vazio())
            grdRegistros->setCurrentIndex(cdsRegistros->index(cdsRegistros->linhaAtual(), 1));
        executaMostrandoErro([this] {
            abreAnomalias();
            abreOcorrencias();
        });
    });
    connect(grdRegistros->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Skips the call when the dataset is already on that row, which also stops the
                // echo started by mudouLinhaAtual.
                if (!atual.isValid() || atual.row() == cdsRegistros->linhaAtual())
                    return;
                executaMostrandoErro([this, atual] { cdsRegistros->defineLinhaAtual(atual.row()); });
            });
    // The record the logic moved to (after a save, a move or a reload) is the one shown.
    connect(cdsRegistros, &ConjuntoEditavel::mudouLinhaAtual, this, [this](int linha) {
        // A negative row means no current record, so there is nothing to show.
        if (linha < 0)
            return;
        if (grdRegistros->currentIndex().row() != linha)
            grdRegistros->setCurrentIndex(cdsRegistros->index(linha, 1));
        // During the rollback below, localiza moves the row again. That nested call only realigns
        // the grid and must not reload the tabs.
        if (voltando_)
            return;
        bool mostrou = false;
        executaMostrandoErro([this, &mostrou] {
            abreAnomalias();
            abreOcorrencias();
            logica_.vUltimoPontoControle = cdsRegistros->valor(QStringLiteral("ultimo_ponto_atualizado")).toString();
            mostrou = true;
        });
        if (mostrou) {
            // Remembered only after the tabs reloaded, so it always names the record whose
            // anomalies and occurrences are on screen.
            registroMostrado_ = cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong();
            return;
        }
        // The database failed (the operator was told): back on the record whose anomalies and
        // occurrences are still shown, so that nothing on screen belongs to another record.
        voltando_ = true;
        // With no record shown yet (0), or when that record is gone, there is nowhere to return
        // and the marker is reset to 0.
        if (registroMostrado_ == 0 || !cdsRegistros->localiza(QStringLiteral("id_registro_abate"), registroMostrado_))
            registroMostrado_ = 0;
        voltando_ = false;
        // The grid finishes its own move (and its highlight) after this signal: it is brought back
        // once that is done.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const int atual = cdsRegistros->linhaAtual();
                if (atual >= 0) {
                    grdRegistros->setCurrentIndex(cdsRegistros->index(atual, 1));
                    grdRegistros->selectRow(atual);
                }
            },
            Qt::QueuedConnection);
    });
    connect(grdRegistros, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // A click on the mark column toggles it: 1 becomes 0 and anything else becomes 1. It goes
        // through escolheu and is saved at once.
        if (i.column() == 0 && logica_.Permitido)
            escolheu(i, cdsRegistros->valor(i.row(), 0).toInt() == 1 ? 0 : 1);
    });
    // The space bar marks or unmarks the current record, as a click on its mark does.
    auto* marcaAtual = new QShortcut(QKeySequence(Qt::Key_Space), grdRegistros);
    marcaAtual->setContext(Qt::WidgetShortcut);
    connect(marcaAtual, &QShortcut::activated, this, [this] {
        const QModelIndex atual = grdRegistros->currentIndex();
        // Same toggle as a click, but it needs a non-empty dataset because the current index may
        // be stale.
        if (atual.isValid() && logica_.Permitido && !cdsRegistros->vazio())
            escolheu(cdsRegistros->index(atual.row(), 0), cdsRegistros->valor(atual.row(), 0).toInt() == 1 ? 0 : 1);
    });

    connect(btnAdianta, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { logica_.adianta(); }); });
    connect(btnRetarda, &QToolButton::clicked, this, [this] { executaMostrandoErro([this] { logica_.retarda(); }); });
    connect(btnImprime, &QToolButton::clicked, this,
            [this] { executaMostrandoErro([this] { logica_.imprimeEtiquetas(); }); });
    connect(btnExclui, &QToolButton::clicked, this,
            [this] { executaMostrandoErro([this] { logica_.excluiSelecionados(); }); });
    // Marking modes: 1 marks every row, 0 clears every row, and -1 inverts each row.
    connect(btnSelecionarTodos, &QToolButton::clicked, this, [this] { marca(1); });
    connect(btnDesmarcarTodos, &QToolButton::clicked, this, [this] { marca(0); });
    connect(btnInverterSelecao, &QToolButton::clicked, this, [this] { marca(-1); });
    // Ctrl+Delete is a window action, so it works from any focused widget. The Permitido test
    // repeats the rule that hides the visible delete controls.
    auto* excluiUm = new QAction(this);
    excluiUm->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(excluiUm, &QAction::triggered, this, [this] {
        if (logica_.Permitido)
            executaMostrandoErro([this] { logica_.excluiRegistro(); });
    });
    addAction(excluiUm);
    resize(1000, 640);
}

void TF_ManutencaoBrincosDetalhe::abre(int idLote) {
    // The logic opens first so Permitido and the parameters are known before aplicaPermissoes
    // reads them. If the lot is not found, the header labels keep their text.
    logica_.abre(idLote);
    Consulta c(QStringLiteral(
        "SELECT la.sequencia, velta_pec.pkg_lote_abate__nome_pecuarista(la.id_ordem_compra_gado) AS pecuarista,\n"
        "       velta_pec.pkg_lote_abate__propriedade_rural(la.id_ordem_compra_gado) AS propriedade\n"
        "  FROM velta_pec.lote_abate la WHERE la.id_lote_abate = :lote"));
    c.param(QStringLiteral("lote"), idLote);
    if (c.abrePrimeira()) {
        lblSequencia->setText(c.texto(QStringLiteral("sequencia")));
        lblPecuarista->setText(c.texto(QStringLiteral("pecuarista")));
        lblPropriedade->setText(c.texto(QStringLiteral("propriedade")));
    }
    aplicaPermissoes();
}

void TF_ManutencaoBrincosDetalhe::aplicaPermissoes() {
    const bool permitido = logica_.Permitido;
    // AnyKeyPressed editing is added only for allowed users. Others get no edit triggers at all,
    // not even double-click.
    grdRegistros->setEditTriggers(permitido ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                                  QAbstractItemView::AnyKeyPressed
                                            : QAbstractItemView::NoEditTriggers);
    grdRegistros->setColumnHidden(0, !permitido);
    // Moving records needs both the user's permission and PERMITE_REORGANIZAR_SEQ_ABATE set to 1.
    btnAdianta->setVisible(permitido && logica_.PERMITE_REORGANIZAR_SEQ_ABATE == 1);
    btnRetarda->setVisible(permitido && logica_.PERMITE_REORGANIZAR_SEQ_ABATE == 1);
    btnImprime->setVisible(permitido);
    btnExclui->setVisible(permitido);
    btnIncluirAnomalia->setVisible(permitido);
    btnExcluirAnomalia->setVisible(permitido);
    cbxPonto->setVisible(logica_.parametros.REBAIXAMENTO_PROCEDENCIA == 1);
    cbxBanda->setVisible(logica_.parametros.UTILIZA_DESCLASSIFICACAO_BANDA == 1);
    kxPesquisaMotivo->setVisible(permitido);
    edtMotivo->setVisible(permitido);
    B_IncluirRegistro->setVisible(permitido);
    for (QPushButton* b : {btnIncluirOcorrencia, btnExcluirOcorrencia, btnGravarOcorrencia})
        b->setVisible(permitido);
    const int aba = pgcAbas->indexOf(abaOcorrencias);
    pgcAbas->setTabVisible(aba, logica_.parametros.UTILIZA_APONTAMENTO_OCORRENCIA == 1);
    if (logica_.parametros.UTILIZA_APONTAMENTO_OCORRENCIA == 1) {
        // Cleared first because abre may run more than once. Each item shows the occurrence code
        // and stores its id as data.
        cbxOcorrencia->clear();
        Consulta c(QStringLiteral("SELECT id_ocorrencia_qualidade, codigo FROM velta_pec.ocorrencia_qualidade ORDER BY codigo"));
        c.executa();
        while (c.proximo())
            cbxOcorrencia->addItem(c.valor(1).toString(), c.valor(0));
    }
    // A label goes with its field.
    for (QLabel* rotulo : pgcAbas->findChildren<QLabel*>())
        if (rotulo->buddy())
            rotulo->setVisible(!rotulo->buddy()->isHidden());
    pgcAbas->setCurrentIndex(0);
    // The narrower width applies when the side buttons and the mark column are hidden.
    resize(permitido ? 1000 : 910, height());
}

void TF_ManutencaoBrincosDetalhe::escolheu(const QModelIndex& indice, const QVariant& valor) {
    bool gravou = false;
    executaMostrandoErro([&] {
        // Example: choosing "F" in column 7 of row 4 makes row 4 current, writes "F" into that
        // column's field, and then saves.
        cdsRegistros->defineLinhaAtual(indice.row());
        const QString campo = cdsRegistros->campos()[indice.column()].nome;
        cdsRegistros->defineValor(campo, valor);
        gravou = logica_.gravaRegistro();
    });
    // A refused or failed save was explained to the operator; the row goes back to what is
    // recorded rather than show a value that was not written.
    if (!gravou && cdsRegistros->estado() == EstadoConjunto::Editando)
        cdsRegistros->cancela();
}

void TF_ManutencaoBrincosDetalhe::marca(int modo) {
    executaMostrandoErro([&] {
        const int coluna = cdsRegistros->indiceCampo(QStringLiteral("etiqueta"));
        for (int linha = 0; linha < cdsRegistros->quantidade(); ++linha) {
            const int atual = cdsRegistros->valor(linha, coluna).toInt();
            // With modo -1 a row at 1 becomes 0 and any other value becomes 1. Otherwise every row
            // takes modo itself.
            const int nova = modo < 0 ? (atual == 1 ? 0 : 1) : modo;
            // Rows already at the target value are skipped, so each change saves only rows that
            // actually change.
            if (atual == nova)
                continue;
            cdsRegistros->defineLinhaAtual(linha);
            cdsRegistros->defineValor(QStringLiteral("etiqueta"), nova);
            // Each changed row is saved on its own. An exception stops the loop, and rows saved
            // before it stay saved.
            cdsRegistros->grava();
        }
    });
}

void TF_ManutencaoBrincosDetalhe::abreAnomalias() {
    // With no records the anomaly list is closed rather than left showing an earlier record's
    // rows.
    if (cdsRegistros->vazio()) {
        cdsAnomalias->fecha();
        return;
    }
    cdsAnomalias->defineSql(QStringLiteral(
        "SELECT h.ponto_controle, h.banda, h.motivo_desclassificacao, h.resultado_classificacao\n"
        "  FROM velta_pec.historico_anomalia h WHERE h.id_registro_abate = :registro\n"
        " ORDER BY h.id_historico_anomalia"));
    // Bound to the current record's id, so this must run after the dataset's current row has
    // moved.
    cdsAnomalias->param(QStringLiteral("registro"), cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong());
    cdsAnomalias->aposAbrir = [](ConjuntoEditavel& c) {
        const QStringList titulos = {QStringLiteral("Ponto Controle"), QStringLiteral("Banda"),
                                     QStringLiteral("Motivo Desclassificação"),
                                     QStringLiteral("Resultado Desclassificação")};
        for (int i = 0; i < titulos.size() && i < c.campos().size(); ++i)
            c.campo(c.campos()[i].nome).titulo = titulos[i];
    };
    cdsAnomalias->reabre();
    grdAnomalias->resizeColumnsToContents();
}

void TF_ManutencaoBrincosDetalhe::abreOcorrencias() {
    // Closed when occurrence entry is disabled or no record is current, so no stale rows stay on
    // screen.
    if (logica_.parametros.UTILIZA_APONTAMENTO_OCORRENCIA != 1 || !cdsRegistros->ativo() || cdsRegistros->vazio()) {
        cdsOcorrencias->fecha();
        return;
    }
    cdsOcorrencias->defineSql(QStringLiteral(
        "SELECT o.banda, q.codigo, q.descricao, o.id_ocorrencia_qualidade, o.id_registro_abate_ocorrencia\n"
        "  FROM velta_pec.registro_abate_ocorrencia o\n"
        "  JOIN velta_pec.ocorrencia_qualidade q ON q.id_ocorrencia_qualidade = o.id_ocorrencia_qualidade\n"
        " WHERE o.id_registro_abate = :registro\n"
        " ORDER BY o.id_registro_abate_ocorrencia"));
    cdsOcorrencias->param(QStringLiteral("registro"), cdsRegistros->valor(QStringLiteral("id_registro_abate")).toLongLong());
    cdsOcorrencias->aposAbrir = [](ConjuntoEditavel& c) {
        const QStringList titulos = {QStringLiteral("Banda"), QStringLiteral("Ocorrência"), QStringLiteral("Descrição")};
        for (int i = 0; i < titulos.size() && i < c.campos().size(); ++i)
            c.campo(c.campos()[i].nome).titulo = titulos[i];
    };
    cdsOcorrencias->reabre();
    // The two id columns stay in the dataset for deletion, which reads id_ocorrencia_qualidade,
    // but are hidden from the grid.
    grdOcorrencias->setColumnHidden(3, true);
    grdOcorrencias->setColumnHidden(4, true);
    grdOcorrencias->resizeColumnsToContents();
}

void TF_ManutencaoBrincosDetalhe::pesquisaMotivo() {
    executaMostrandoErro([this] {
        const QString ponto = logica_.parametros.REBAIXAMENTO_PROCEDENCIA == 1 ? cbxPonto->currentText() : QString();
        RegrasAnomalias regras;
        regras.REBAIXAMENTO_PROCEDENCIA = logica_.parametros.REBAIXAMENTO_PROCEDENCIA;
        // Only REBAIXAMENTO_PROCEDENCIA is copied into the rules; the point is sent only when that
        // parameter is 1.
        const QString sql = AnomaliasRegistro(regras).pesquisaMotivo(ponto);
        // An empty SQL means no search can be built for this point, so the search never opens.
        if (sql.isEmpty())
            return;
        kxPesquisaMotivo->SQL = sql;
        kxPesquisaMotivo->abrePesquisa();
    });
}

void TF_ManutencaoBrincosDetalhe::incluiRegistro() {
    executaMostrandoErro([this] {
        // The item dialog works on this dialog's logic, so a saved record goes into the same
        // records dataset.
        TF_ManutencaoBrincosDetalheItem item(logica_, this);
        item.exec();
        // An id of 0 means nothing was saved. Otherwise the dataset moves to the new record, and
        // mudouLinhaAtual shows it.
        if (item.registroGravado() != 0)
            cdsRegistros->localiza(QStringLiteral("id_registro_abate"), item.registroGravado());
    });
}
