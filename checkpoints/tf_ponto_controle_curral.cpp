/*
 * Builds the pen checkpoint window. Across the top are the lot panel, registered with F3, and the
 * reading date (F8). Next comes the tag field (F2) with the confirmation button (F12), then the
 * message panel. The last rows hold the reading sequence, sex, age in months and age range with
 * their legends, followed by the breed list. The int field codes are CampoCurral values converted
 * by campo(). The parameterless constructor creates a MontagemCurral of real dialogs and logic,
 * kept alive in montagem_, and both constructor paths connect estadoMudou to renderiza.
 * mostraEstado copies EstadoCurral into the widgets and marks anomalies. Enter, edits and breed
 * picks reach the logic through chama.
 */
#include "checkpoints/tf_ponto_controle_curral.h"

#include "checkpoints/dialogos_ponto1_reais.h"
#include "checkpoints/ponto_controle_curral.h"
#include "devices/codigos_campo.h"
#include "devices/indicador_leitor.h"
#include "framework/estilo_estacao.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace EstiloEstacao;

namespace {
// The handlers cast the int back to CampoCurral, so both directions depend on the same mapping.
int campo(CampoCurral c) {
    return static_cast<int>(c);
}
}  // namespace

// dialogos is built before logica, which is constructed from it, and is destroyed after logica.
struct MontagemCurral {
    DialogosPonto1Reais dialogos;
    PontoControleCurral logica{dialogos};
};

TF_PontoControleCurral::TF_PontoControleCurral(QWidget* parent)
    : TF_PontoControleCurral(std::make_unique<MontagemCurral>(), parent) {}

// logica_ is bound before the body runs. Moving the unique_ptr leaves the object in place, so the
// reference stays valid.
TF_PontoControleCurral::TF_PontoControleCurral(std::unique_ptr<MontagemCurral> montagem, QWidget* parent)
    : TF_PontoControleCurral(montagem->logica, parent) {
    montagem_ = std::move(montagem);
    montagem_->dialogos.defineJanela(this);
}

TF_PontoControleCurral::TF_PontoControleCurral(PontoControleCurral& logica, QWidget* parent)
    : TCF_Estacao7(logica, parent), logica_(logica) {
    setObjectName(QStringLiteral("F_PontoControleCurral"));
    setWindowTitle(QStringLiteral("Ponto Controle Curral"));
    connect(&logica_, &PontoControleCurral::estadoMudou, this, &TCF_Estacao7::renderiza);
    monta();
    ajustaTamanho();
}

TF_PontoControleCurral::~TF_PontoControleCurral() = default;

void TF_PontoControleCurral::monta() {
    adicionaBotaoEstacao("SpeedButton1", QStringLiteral("&Leitor CodBar"),
                         QStringLiteral("Configura a porta do leitor de código de barras"), QStyle::SP_DriveHDIcon,
                         [this] { logica_.configuraLeitor(); });
    ledLeitor = adicionaIndicador("ledLeitor", QStringLiteral("CodBar"));

    layoutCorpo()->setContentsMargins(6, 4, 6, 4);
    auto* coluna = new QVBoxLayout;
    coluna->setSpacing(4);
    layoutCorpo()->addLayout(coluna, 1);

    auto* lote = new QWidget(Corpo);
    auto* l = new QHBoxLayout(lote);
    l->setContentsMargins(0, 0, 0, 0);
    lblSeqLote = valor(lote, 20, QStringLiteral("lblSeqLote"));
    lblQuantidade = valor(lote, 20, QStringLiteral("lblQuantidade"));
    lblProcedencia = valor(lote, 20, QStringLiteral("lblProcedencia"));
    l->addWidget(mostrador(lote, QStringLiteral("Seq. Lote"), lblSeqLote), 1);
    l->addWidget(mostrador(lote, QStringLiteral("Quantidade"), lblQuantidade), 2);
    l->addWidget(mostrador(lote, QStringLiteral("Procedência"), lblProcedencia), 1);
    edtDataLeitura = criaEdit(campo(CampoCurral::Data), 20, 10);
    edtDataLeitura->setObjectName(QStringLiteral("edtDataLeitura"));
    edtDataLeitura->setAlignment(Qt::AlignCenter);
    auto* linhaLote = new QHBoxLayout;
    linhaLote->addWidget(adicionaCampo(campo(CampoCurral::Lote), CodigoCampo::F3, QStringLiteral("Lote"), lote), 3);
    linhaLote->addWidget(
        adicionaCampo(campo(CampoCurral::Data), CodigoCampo::F8, QStringLiteral("Data Leitura"), edtDataLeitura), 1);
    coluna->addLayout(linhaLote);

    edtBrinco = criaEdit(campo(CampoCurral::Brinco), 28, 0);
    edtBrinco->setObjectName(QStringLiteral("edtBrinco"));
    edtBrinco->setPlaceholderText(QStringLiteral("Aguardando Leitura de Brinco ..."));
    poeMaiusculas(edtBrinco);
    btnConfirma = new QPushButton(QStringLiteral("Confirma"), Corpo);
    btnConfirma->setObjectName(QStringLiteral("btnConfirma"));
    btnConfirma->setFont(fonte(this, 22));
    // autoDefault is off so the button never becomes a default button that Enter would press.
    btnConfirma->setAutoDefault(false);
    // The button is registered as the Confirma field and as the confirmation field. A click runs
    // confirma through chama, like the other calls to the logic.
    registraCampo(campo(CampoCurral::Confirma), btnConfirma);
    defineCampoConfirma(campo(CampoCurral::Confirma));
    connect(btnConfirma, &QPushButton::clicked, this, [this] { chama([this] { logica_.confirma(); }); });
    auto* linhaBrinco = new QHBoxLayout;
    linhaBrinco->addWidget(adicionaCampo(campo(CampoCurral::Brinco), CodigoCampo::F2, QStringLiteral("Brinco"), edtBrinco), 3);
    linhaBrinco->addWidget(adicionaCampo(campo(CampoCurral::Confirma), CodigoCampo::F12, QString(), btnConfirma), 1);
    coluna->addLayout(linhaBrinco);
    coluna->addWidget(pnlMensagem);

    auto* animal = new QHBoxLayout;
    lblSeqLeitura = valor(Corpo, 22, QStringLiteral("lblSeqLeitura"));
    auto* seq = new QFrame(Corpo);
    seq->setObjectName(QStringLiteral("pnlSeqLeitura"));
    aplica(seq, Papel::PainelLeitura);
    auto* ls = new QVBoxLayout(seq);
    ls->setContentsMargins(8, 2, 8, 2);
    ls->addWidget(mostrador(seq, QStringLiteral("Seq. Leitura"), lblSeqLeitura));
    animal->addWidget(seq, 1);
    edtSexo = criaEdit(campo(CampoCurral::Sexo), 22, 1);
    edtSexo->setObjectName(QStringLiteral("edtSexo"));
    poeMaiusculas(edtSexo);
    edtSexo->setToolTip(QStringLiteral("M - Macho\nF - Fêmea"));
    animal->addWidget(adicionaCampo(campo(CampoCurral::Sexo), CodigoCampo::F5, QStringLiteral("Sexo"), edtSexo), 1);
    edtIdadeMeses = criaCaixaLeitura(Corpo, QStringLiteral("edtIdadeMeses"), 22);
    auto* meses = new QFrame(Corpo);
    meses->setObjectName(QStringLiteral("pnlIdadeMeses"));
    aplica(meses, Papel::PainelLeitura);
    auto* lm = new QVBoxLayout(meses);
    lm->setContentsMargins(8, 2, 8, 2);
    lm->addWidget(mostrador(meses, QStringLiteral("Idade Meses"), edtIdadeMeses));
    animal->addWidget(meses, 1);
    edtIdadeFaixa = criaEdit(campo(CampoCurral::Idade), 22, 2);
    edtIdadeFaixa->setObjectName(QStringLiteral("edtIdadeFaixa"));
    animal->addWidget(
        adicionaCampo(campo(CampoCurral::Idade), CodigoCampo::F6, QStringLiteral("Idade Faixa"), edtIdadeFaixa), 1);
    coluna->addLayout(animal);
    lblLegendaIdade = new QLabel(Corpo);
    lblLegendaIdade->setObjectName(QStringLiteral("lblLegendaIdade"));
    lblLegendaIdade->setFont(fonte(this, 10, false));
    aplica(lblLegendaIdade, Papel::Legenda);
    auto* legendas = new QHBoxLayout;
    auto* legendaSexo = new QLabel(QStringLiteral("M - Macho\nF - Fêmea"), Corpo);
    legendaSexo->setFont(fonte(this, 10, false));
    aplica(legendaSexo, Papel::Legenda);
    legendas->addWidget(legendaSexo);
    legendas->addWidget(lblLegendaIdade, 1);
    coluna->addLayout(legendas);

    cbRaca = criaLista(campo(CampoCurral::Raca));
    cbRaca->setObjectName(QStringLiteral("cbRaca"));
    coluna->addWidget(adicionaCampo(campo(CampoCurral::Raca), CodigoCampo::F7, QStringLiteral("Raça"), cbRaca));
    coluna->addStretch(1);
}

void TF_PontoControleCurral::mostraEstado() {
    const EstadoCurral& e = logica_.estado();
    poeTexto(lblSeqLote, e.seqLote);
    poeTexto(lblQuantidade, e.quantidade);
    poeTexto(lblProcedencia, e.procedencia);
    // The date is written from the state only while it cannot be edited, so re-renders do not
    // overwrite what the operator is typing.
    if (!e.dataEditavel)
        poeTexto(edtDataLeitura, e.dataLeitura.toString(QStringLiteral("dd/MM/yyyy")));
    poeTexto(edtBrinco, e.brinco);
    poeTexto(lblSeqLeitura, e.seqLeitura);
    poeTexto(edtSexo, e.sexo);
    poeTexto(edtIdadeMeses, e.idadeMeses);
    poeTexto(edtIdadeFaixa, e.idadeFaixa);
    // All age legends go on one line, separated by three spaces.
    poeTexto(lblLegendaIdade, e.legendaIdades.join(QStringLiteral("   ")));
    mostraLista(cbRaca, e.racas, e.idRaca);
    mostraMensagens(e.mensagem);
    ledLeitor->mostra(e.leitorAtivo);
    // The anomaly fields are converted to int codes for pintaCampos. The active field is also the
    // only one passed as highlighted.
    QSet<int> anomalias;
    for (CampoCurral c : e.anomalias)
        anomalias.insert(campo(c));
    const int ativo = campo(e.campoAtivo);
    pintaCampos(ativo, {ativo}, anomalias, e.confirmaHabilitado);
    mostraFoco(ativo, lblSeqLeitura);
}

void TF_PontoControleCurral::aoEnter(int c) {
    // Each typed field sends its own edit's text as it was when Enter was pressed. Any other code,
    // such as Confirma, Lote or Raca, does nothing here.
    switch (static_cast<CampoCurral>(c)) {
        case CampoCurral::Brinco: {
            const QString texto = edtBrinco->text();
            chama([this, texto] { logica_.brincoDigitado(texto); });
            break;
        }
        case CampoCurral::Data: {
            const QString texto = edtDataLeitura->text();
            chama([this, texto] { logica_.dataDigitada(texto); });
            break;
        }
        case CampoCurral::Idade: {
            const QString texto = edtIdadeFaixa->text();
            chama([this, texto] { logica_.idadeDigitada(texto); });
            break;
        }
        case CampoCurral::Sexo: {
            const QString texto = edtSexo->text();
            chama([this, texto] { logica_.sexoDigitado(texto); });
            break;
        }
        default:
            break;
    }
}

void TF_PontoControleCurral::aoDigitar(int c, const QString& texto) {
    const auto campo = static_cast<CampoCurral>(c);
    // Sex edits go to sexoDigitado, the call Enter also makes, so a sex letter is taken as soon as
    // it is typed. Every other field sends textoEditado with its code.
    if (campo == CampoCurral::Sexo)
        chama([this, texto] { logica_.sexoDigitado(texto); });
    else
        chama([this, campo, texto] { logica_.textoEditado(campo, texto); });
}

void TF_PontoControleCurral::aoEscolherNaLista(int c, const QVariant& valor) {
    // Only picks from the breed list are sent; other lists are ignored.
    if (static_cast<CampoCurral>(c) == CampoCurral::Raca)
        chama([this, valor] { logica_.racaEscolhida(valor); });
}
