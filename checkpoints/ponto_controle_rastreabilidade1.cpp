/*
 * Runs the first traceability checkpoint screen: the screen state is kept in e_, the per-animal
 * flags in operacaoTela, and the animal being read in RegistroAbate. Keys, typed text and reader
 * packets all go through the same path. Most are queued on fila() and wrapped in protegido.
 * Readings reach ProcessaCodigoLido, which turns them into field commands, tags or badges.
 * AtivaCampo acts as a small state machine driven by the key code in operacaoTela.atalhoAcionado.
 * ProcessaBrinco looks the animal up and flags its anomalies. btnConfirmaClick checks every
 * required choice and hands the animal to gravaEImprime, which records it, prints its labels and
 * prepares the next animal. abre must run before anything else, since it loads Parametros and
 * creates etiquetas_; fecha only closes the serial ports.
 */
#include "checkpoints/ponto_controle_rastreabilidade1.h"

#include "devices/comando_leitor.h"
#include "checkpoints/normaliza_brinco.h"
#include "checkpoints/data_digitada.h"
#include "checkpoints/ponto1_avaliacao.h"
#include "checkpoints/ponto1_consultas_animal.h"
#include "checkpoints/ponto1_correlacao.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto1_generos.h"
#include "checkpoints/ponto1_gravacao.h"
#include "checkpoints/ponto1_listas.h"
#include "checkpoints/ponto1_parametros.h"
#include "checkpoints/sequencia_abate.h"
#include "devices/codigos_campo.h"
#include "devices/leitor_serial.h"
#include "ecotrace/falhas_ecotrace.h"
#include "module/dialogs.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/restabelece_conexao.h"
#include "module/rotinas_banco.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QRegularExpression>

// Warnings that must not stop the line (unread device parameters, a failed refresh of the
// sequences grid) go to this category instead of the message line.
Q_LOGGING_CATEGORY(logTelaPonto1, "velta.ponto1.tela")

namespace {
// The fields' codes at this checkpoint.
constexpr int kInicio = CodigoCampo::Inicio;
constexpr int kProximoAnimal = CodigoCampo::ProximoAnimal;
// F1 to F12 stand for the fields in this order; campoDoAtalho maps each code back to the field it
// lights.
constexpr int kTipificacao = CodigoCampo::F1;
constexpr int kBrinco = CodigoCampo::F2;
constexpr int kLote = CodigoCampo::F3;
constexpr int kCracha = CodigoCampo::F4;
constexpr int kSexo = CodigoCampo::F5;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kRaca = CodigoCampo::F7;
constexpr int kDesclassificacao = CodigoCampo::F8;
constexpr int kGenero = CodigoCampo::F9;
constexpr int kCarimbo = CodigoCampo::F10;
constexpr int kQualidade = CodigoCampo::F11;
constexpr int kConfirma = CodigoCampo::F12;
// kSomenteAtualiza matches no case in AtivaCampo's switch. Setting it therefore re-runs only
// DesativaCampos and the common tail (anomalies, confirm button) without moving to another field.
constexpr int kSomenteAtualiza = CodigoCampo::SomenteAtualiza;

// Written by AtivaCampo's semBrinco just before it sends the focus to the tag field.
const QString kPrecisaBrinco = QStringLiteral("É necessário LER O BRINCO antes !");

// kInicio lights the lot field and kProximoAnimal the tag field, because those are the keys
// AtivaCampo leaves behind for them. Any other code, kSomenteAtualiza included, gives Nenhum, so
// DestacaAtalho lights no field for it.
CampoPonto1 campoDoAtalho(int atalho) {
    switch (atalho) {
    case kInicio:
    case kLote: return CampoPonto1::Lote;
    case kProximoAnimal:
    case kBrinco: return CampoPonto1::Brinco;
    case kTipificacao: return CampoPonto1::Tipificacao;
    case kCracha: return CampoPonto1::Cracha;
    case kSexo: return CampoPonto1::Sexo;
    case kIdade: return CampoPonto1::Idade;
    case kRaca: return CampoPonto1::Raca;
    case kDesclassificacao: return CampoPonto1::Desclassificacao;
    case kGenero: return CampoPonto1::Genero;
    case kCarimbo: return CampoPonto1::Carimbo;
    case kQualidade: return CampoPonto1::Qualidade;
    case kConfirma: return CampoPonto1::Confirma;
    default: return CampoPonto1::Nenhum;
    }
}

// Ids are compared as 64-bit integers, so a string "12" and the number 12 match. The pointer
// points into lista.opcoes and holds only until that vector is replaced, for example by
// CarregaGeneros.
const OpcaoLista* opcaoDe(const ListaTela& lista, const QVariant& id) {
    if (id.isNull())
        return nullptr;
    for (const OpcaoLista& o : lista.opcoes)
        if (o.id.toLongLong() == id.toLongLong())
            return &o;
    return nullptr;
}

// Matches one or more ASCII digits and nothing else; an empty text fails.
bool soDigitos(const QString& texto) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(texto).hasMatch();
}

// An ear tag number (15 digits, or 16 with a leading zero), never a badge.
bool pareceBrinco(const QString& lido) {
    // Examples: "123456789012345" (15 digits) and "0123456789012345" (16 digits, leading zero)
    // pass. A 14-digit code fails, and so does a 16-digit code that does not start with 0.
    static const QRegularExpression brinco(QStringLiteral("^0?[0-9]{15}$"));
    return brinco.match(lido.trimmed()).hasMatch();
}

// "o CRACHÁ", "o CRACHÁ e o SEXO", "o CRACHÁ, o SEXO e a RAÇA".
QString listaFaltas(const QStringList& itens) {
    // An empty list gives an empty string, since value(0) falls back to the default. With three
    // items, the first two are joined by ", " and the last is added after " e ".
    if (itens.size() < 2)
        return itens.value(0);
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.last();
}
}  // namespace

// Only stores the dialog provider; dialogos_ must outlive this object. Nothing else is prepared
// until abre().
PontoControleRastreabilidade1::PontoControleRastreabilidade1(DialogosPonto1& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

// Defined here, where EtiquetasPonto1 is a complete type, so that the unique_ptr member can
// destroy it.
PontoControleRastreabilidade1::~PontoControleRastreabilidade1() = default;

// ---------------------------------------------------------------------------------------------
// Showing and closing

void PontoControleRastreabilidade1::abre() {
    // Empties the keyboard reader before anything can be read at this screen.
    leitorTeclado().limpa();
    // The result is cached in ecoTraceConfigurado_. A failure here is only reported, and
    // gravaEImprime checks again before recording.
    verificaEcoTrace();
    // The slaughter date starts as the server's date; alteraDataAbate can change it later.
    e_.dataAbate = DataHoraServidor().date();
    Parametros = CarregaParametros();
    DefineMotivosAnomalias(RegistroAbate.anomalias);
    // etiquetas_ exists only from here on. The print buttons, mostraPainelSequencia and the status
    // line all depend on abre having run.
    etiquetas_ = std::make_unique<EtiquetasPonto1>(Parametros, RegistroAbate, e_.dataAbate, e_.mensagens,
                                                   dialogos_.perguntasEtiquetas());
    etiquetas_->reinicia();
    mostraPainelSequencia();
    e_.mostraImpressora = etiquetas_->botaoImpressoraVisivel();

    e_.racas.opcoes = Racas();
    todosMotivos_ = MotivosManuais();
    motivoPorSigla_ = MotivosManuaisPorSigla();
    e_.motivos = todosMotivos_;

    try {
        parametroPeriferico = CarregaParametrizacaoPeriferico(Parametros.defaultCompany, Parametros.estacao);
    } catch (const std::exception& erro) {
        // The station's devices are read once at opening; without them the keyboard wedge and the
        // default printer serve, and the screen opens all the same.
        qCWarning(logTelaPonto1) << "Periféricos da estação não lidos:" << textoDaFalha(erro);
        parametroPeriferico = TParametrizacaoPeriferico();
    }
    // The warning is appended after any technical message already shown, joined by " / ", so the
    // EcoTrace warning from verificaEcoTrace stays visible.
    if (!parametroPeriferico.Parametrizado) {
        const QString aviso = QStringLiteral("Estação %1 não cadastrada nos parâmetros de periféricos: "
                                             "leitor de teclado e impressora padrão.")
                                  .arg(Parametros.estacao);
        const QString antes = e_.mensagens.tecnica;
        e_.mensagens.escreveTecnica(antes.isEmpty() ? aviso : antes + QStringLiteral(" / ") + aviso, true, 9);
    }
    // Runs once etiquetas_ exists, so the status line can show the printer port.
    atualizaLinhaEstado();
    // Serial readers open only on stations with serial ports. The second reader also needs
    // TipoLeitor2 "S" and AtivaLeitor2 equal to 1.
    if (parametroPeriferico.TerminalSemPortaSerial == 0) {
        if (parametroPeriferico.TipoLeitor == QLatin1String("S"))
            AbreLeitorSerial(criaLeitor(1), parametroPeriferico);
        if (parametroPeriferico.TipoLeitor2 == QLatin1String("S") && parametroPeriferico.AtivaLeitor2 == 1)
            AbreLeitorSerial2(criaLeitor(2), parametroPeriferico);
    }
    // Each flag shows whether the port really opened; a reader that was never created counts as
    // inactive.
    e_.leitor1Ativo = leitor1_ && leitor1_->aberta();
    e_.leitor2Ativo = leitor2_ && leitor2_->aberta();

    e_.mostraQuadroSequencias = valeNumero(Parametros.exibi_quadro_sequencia_gerada, 1);
    // Without the badge method the badge field is labelled "Etiqueta" and gets no shortcut.
    if (!Parametros.metodoCracha()) {
        e_.rotuloCracha = QStringLiteral("Etiqueta");
        e_.atalhoCracha.clear();
    }
    e_.legendaIdades = LegendaIdades();

    // Layout of the rows the parameters switch on.
    e_.mostraGenero = valeNumero(Parametros.informa_genero_primeiro_ponto, 1);
    e_.mostraCarimbo = valeNumero(Parametros.informar_veiculo_ponto1, 1);
    operacaoTela.erroLeituraRFID = false;
    e_.mostraRfid = parametroPeriferico.AtivaLeitor2 == 1;
    // The typing and quality rows exist only when NaoAlteraClassifPontoAnt is 1; otherwise
    // AtivaCampo ignores F1 and F11.
    e_.mostraTipificacaoQualidade = Parametros.NaoAlteraClassifPontoAnt == 1;

    // kInicio clears the animal, sets the lot labels to "?" and leaves kLote without searching.
    // With an automatic lot sequence, the second AtivaCampo picks the lot from the schedule
    // straight away; otherwise the operator presses F3.
    operacaoTela.atalhoAcionado = kInicio;
    AtivaCampo();
    CarregaGeneros();
    if (valeNumero(Parametros.utilizaSeqLoteAutomatica, 1)) {
        operacaoTela.atalhoAcionado = kLote;
        AtivaCampo();
    }

    // Whatever AbreGrf returns decides whether the "load GRF" button is shown.
    e_.mostraCarregarGrf = etiquetas_->AbreGrf();
    AtualizaSequenciasGeradas();
}

// Only the ports are closed. The reader objects are children of this QObject and stay alive, so
// criaLeitor reuses them.
void PontoControleRastreabilidade1::fecha() {
    if (leitor1_)
        FechaPortaSerial(leitor1_);
    if (leitor2_)
        FechaPortaSerial(leitor2_);
}

// ---------------------------------------------------------------------------------------------
// The field state machine

void PontoControleRastreabilidade1::AtivaCampo() {
    // Runs the action of the key in operacaoTela.atalhoAcionado and leaves there the key to light
    // next. Branches may recurse (semBrinco, or through PesquisaLote). Every path without an early
    // return ends by painting anomalies and the confirm button. A kConfirma left in atalhoAcionado
    // (F12 from teclaFuncaoNaFila) confirms at once.
    e_.listaMotivosAberta = false;
    DesativaCampos();
    // Read once, before any branch can change it through ProcessaBrinco or a recursion.
    const bool comBrinco = operacaoTela.leuBrinco;
    // Callers return right after this, because the recursive call has already run the common tail.
    auto semBrinco = [this] {
        e_.mensagens.escreve(kPrecisaBrinco);
        operacaoTela.atalhoAcionado = kBrinco;
        AtivaCampo();
    };

    switch (operacaoTela.atalhoAcionado) {
    case kInicio:
        // Starting over forgets the lot too. After a no-tag (sigla) animal, its screen fields are
        // kept for the next one.
        operacaoTela.leuCracha = false;
        LimpaAnimal();
        LimpaRFID();
        operacaoTela.atalhoAcionado = kLote;
        operacaoTela.selecionouLoteAbate = false;
        // The chained assignment sets all three lot labels to "?".
        e_.seqLote = e_.quantidade = e_.habilitacao = QStringLiteral("?");
        if (!ehSigla(vDIAOld))
            limpaCamposDoAnimal();
        break;
    // Runs after each recorded animal. The lot is reloaded so its counts are fresh, or with an
    // automatic sequence it is taken again from the schedule. Then the sequence is recomputed and
    // the screen waits for a tag.
    case kProximoAnimal:
        operacaoTela.leuCracha = false;
        e_.mensagens.limpa();
        LimpaAnimal();
        e_.brinco = QStringLiteral("?");
        e_.aguardandoBrinco = true;
        if (!ehSigla(vDIAOld))
            limpaCamposDoAnimal();
        if (valeNumero(Parametros.utilizaSeqLoteAutomatica, 1))
            SelecionaLoteEscala();
        else
            CarregaLote();
        AtualizaRotulosLote();
        CalculaSequencia();
        // A closed lot shows in red and takes the place of the waiting message. The key still ends
        // on kBrinco, but AtualizaBotaoConfirma keeps confirmation off for a closed lot.
        if (RegistroAbate.loteEncerrado())
            e_.mensagens.escreve(QStringLiteral("LOTE ENCERRADO!"), true);
        else if (operacaoTela.selecionouLoteAbate)
            e_.mensagens.escreve(QStringLiteral("Aguardando Leitura do BRINCO!"));
        operacaoTela.atalhoAcionado = kBrinco;
        break;
    case kTipificacao:
    case kQualidade: {
        // With the rows hidden, F1 and F11 do nothing. Otherwise the options are reloaded and the
        // current selection is applied to the record.
        if (!e_.mostraTipificacaoQualidade)
            break;
        if (!comBrinco) {
            semBrinco();
            return;
        }
        const bool tipificacao = operacaoTela.atalhoAcionado == kTipificacao;
        ListaTela& lista = tipificacao ? e_.tipificacoes : e_.qualidades;
        lista.opcoes = tipificacao ? Tipificacoes() : Qualidades();
        e_.campoAtivo = tipificacao ? CampoPonto1::Tipificacao : CampoPonto1::Qualidade;
        AtribuiTipificacaoQualidade(e_.campoAtivo);
        break;
    }
    case kBrinco:
        // The tag field opens only once a lot is chosen; otherwise the lot key is lit.
        if (operacaoTela.selecionouLoteAbate) {
            e_.aguardandoBrinco = false;
            e_.campoAtivo = CampoPonto1::Brinco;
            // entrouNoCampo empties the field unless a tag has already been accepted.
            entrouNoCampo(CampoPonto1::Brinco);
        } else {
            operacaoTela.atalhoAcionado = kLote;
            e_.mensagens.escreve(QStringLiteral("Selecione o Lote para informar o Brinco!"));
        }
        break;
    case kLote:
        e_.mensagens.limpa();
        if (valeNumero(Parametros.utilizaSeqLoteAutomatica, 1)) {
            SelecionaLoteEscala();
            e_.mensagens.escreve(QStringLiteral("Está parametrizado para seguir a sequência da ESCALA DE ABATE."));
        } else {
            PesquisaLote();
        }
        // After a lot is chosen the tag is awaited at once. With tipo_leitor "L" this is skipped,
        // because PesquisaLote has already activated the tag field itself.
        if (operacaoTela.selecionouLoteAbate && Parametros.tipo_leitor != QLatin1String("L")) {
            operacaoTela.atalhoAcionado = kBrinco;
            e_.aguardandoBrinco = true;
            CalculaSequencia();
            e_.brinco = QStringLiteral("?");
            if (!ehSigla(vDIAOld))
                limpaCamposDoAnimal();
        }
        AtualizaRotulosLote();
        // Stamps come from the chosen lot. The record's stamp is cleared so that one from an
        // earlier lot is not kept.
        if (RegistroAbate.temLote())
            e_.carimbos.opcoes = Carimbos(RegistroAbate.idLoteAbate);
        RegistroAbate.id_recebimento_gado = QVariant();
        break;
    case kCracha:
        // Three cases, decided by the parameters. The badge or label may belong to the second
        // point (message, or warning and a jump to sex). The label method prints at F12. The badge
        // method reads the badge here, but only after a tag.
        if (!Parametros.crachaNestePonto()) {
            if (!Parametros.metodoCracha()) {
                e_.mensagens.escreve(QStringLiteral("A Etiqueta será impressa no 2º PONTO!"));
            } else {
                dialogos().MostraAviso(QStringLiteral("O Crachá será lido no 2º Ponto de Controle!"), 15, false);
                if (comBrinco) {
                    operacaoTela.atalhoAcionado = kSexo;
                } else {
                    e_.mensagens.escreve(QStringLiteral("É necessário LER O BRINCO antes!"));
                    operacaoTela.atalhoAcionado = kBrinco;
                }
            }
        } else if (Parametros.metodoEtiqueta()) {
            e_.mensagens.escreve(QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"));
        } else if (Parametros.metodoCracha()) {
            if (comBrinco) {
                e_.campoAtivo = CampoPonto1::Cracha;
                entrouNoCampo(CampoPonto1::Cracha);
            } else {
                e_.mensagens.escreve(QStringLiteral("É necessário LER O BRINCO antes!"));
                operacaoTela.atalhoAcionado = kBrinco;
            }
        }
        break;
    case kSexo:
        if (!comBrinco) {
            semBrinco();
            return;
        }
        e_.campoAtivo = CampoPonto1::Sexo;
        // F5 flips the sex: "F" becomes "M", and anything else, empty included, becomes "F". So
        // from empty, two presses give F and then M.
        e_.sexo = e_.sexo.trimmed() == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
        RegistroAbate.sexo = e_.sexo;
        ValidaSexo();
        break;
    case kIdade:
        if (!comBrinco) {
            semBrinco();
            return;
        }
        e_.campoAtivo = CampoPonto1::Idade;
        ValidaIdade();
        break;
    case kRaca:
        if (!comBrinco) {
            semBrinco();
            return;
        }
        e_.campoAtivo = CampoPonto1::Raca;
        ValidaRaca();
        break;
    case kDesclassificacao:
        if (!comBrinco) {
            semBrinco();
            return;
        }
        // Each F8 toggles the motive list open or closed and clears the marks.
        // MarcaDesclassificacaoManual then sets the channel flag again, and saiuDaLista later
        // recomputes it from the marks.
        RegistroAbate.anomalias.desclassificadoCanaleta = false;
        e_.motivos = todosMotivos_;
        e_.campoAtivo = CampoPonto1::Desclassificacao;
        listaMotivosAberta_ = !listaMotivosAberta_;
        e_.listaMotivosAberta = listaMotivosAberta_;
        e_.motivosMarcados.clear();
        MarcaDesclassificacaoManual();
        break;
    case kGenero: {
        if (!e_.mostraGenero)
            break;
        // Gender needs an age code that IdadeCadastrada accepts, and this is checked before the
        // tag. Otherwise the age key is lit and a technical message names the cause.
        const QString codigo = e_.idade.trimmed();
        if (codigo.isEmpty() || !IdadeCadastrada(codigo)) {
            operacaoTela.atalhoAcionado = kIdade;
            e_.mensagens.escreveTecnica(codigo.isEmpty()
                                            ? QStringLiteral("É necessário informar a Idade antes !")
                                            : QStringLiteral("IDADE informada não cadastrada!!"),
                                        false, 15);
            break;
        }
        if (!comBrinco) {
            semBrinco();
            return;
        }
        CarregaGeneros();
        e_.campoAtivo = CampoPonto1::Genero;
        AtribuiGenero();
        break;
    }
    case kCarimbo:
        if (!e_.mostraCarimbo)
            break;
        if (!comBrinco) {
            semBrinco();
            return;
        }
        // A lot with a single stamp has it chosen without asking.
        if (e_.carimbos.opcoes.size() == 1)
            e_.carimbos.selecionado = e_.carimbos.opcoes.first().id;
        e_.campoAtivo = CampoPonto1::Carimbo;
        AtribuiCarimbo();
        break;
    default:
        break;
    }
    // Common tail: red fields from the record's anomalies, then the confirm button and highlights.
    PintaAnomalias();
    AtualizaBotaoConfirma();
    if (operacaoTela.atalhoAcionado == kConfirma)
        btnConfirmaClick();
}

// Clears focus and highlights. Badge enabling and the second-point panel are worked out again from
// the parameters on every call.
void PontoControleRastreabilidade1::DesativaCampos() {
    e_.campoAtivo = CampoPonto1::Nenhum;
    e_.destacados.clear();
    e_.aguardandoBrinco = false;
    e_.crachaHabilitado = Parametros.crachaNestePonto();
    e_.painelPonto2 = valeNumero(Parametros.pontoLeituraCracha, 2);
}

// Lights the current key's field, and confirm when it is enabled. Once the animal is ready, all
// optional fields are lit too. Readiness needs the badge whenever the badge is read here, whatever
// the method, and counts an RFID error only while the RFID row is shown.
void PontoControleRastreabilidade1::DestacaAtalho() {
    e_.destacados.clear();
    const int atalho = operacaoTela.atalhoAcionado;
    const CampoPonto1 campo = campoDoAtalho(atalho);
    if (campo != CampoPonto1::Nenhum)
        e_.destacados.insert(campo);
    if (e_.confirmaHabilitado)
        e_.destacados.insert(CampoPonto1::Confirma);
    const bool pronto = operacaoTela.selecionouLoteAbate && operacaoTela.leuBrinco &&
                        !RegistroAbate.loteEncerrado() &&
                        (!Parametros.crachaNestePonto() || operacaoTela.leuCracha) &&
                        !(e_.mostraRfid && operacaoTela.erroLeituraRFID);
    if (pronto) {
        for (CampoPonto1 c : {CampoPonto1::Confirma, CampoPonto1::Sexo, CampoPonto1::Idade, CampoPonto1::Raca,
                              CampoPonto1::Genero, CampoPonto1::Tipificacao, CampoPonto1::Qualidade})
            e_.destacados.insert(c);
    }
}

// Example: lot chosen, tag accepted, lot open and no RFID error enables confirm. With the badge
// method at this point, leuCracha must also be true.
void PontoControleRastreabilidade1::AtualizaBotaoConfirma() {
    bool habilitado = !operacaoTela.erroLeituraRFID && operacaoTela.selecionouLoteAbate &&
                      operacaoTela.leuBrinco && !RegistroAbate.loteEncerrado();
    if (Parametros.crachaNestePonto() && Parametros.metodoCracha())
        habilitado = habilitado && operacaoTela.leuCracha;
    e_.confirmaHabilitado = habilitado;
    DestacaAtalho();
}

// Repainted from the record on every call, so any field whose anomaly items no longer count loses
// its red.
void PontoControleRastreabilidade1::PintaAnomalias() {
    const TAnomalia& a = RegistroAbate.anomalias;
    e_.anomalias.clear();
    if (a.DIA.conta())
        e_.anomalias.insert(CampoPonto1::Brinco);
    if (a.sexo.conta() || a.sexoRecebimento.conta())
        e_.anomalias.insert(CampoPonto1::Sexo);
    if (a.idade.conta() || a.cronologia.conta())
        e_.anomalias.insert(CampoPonto1::Idade);
    if (a.raca.conta())
        e_.anomalias.insert(CampoPonto1::Raca);
    if (a.desclassificadoCanaleta)
        e_.anomalias.insert(CampoPonto1::Desclassificacao);
}

// ---------------------------------------------------------------------------------------------
// Keys and fields

void PontoControleRastreabilidade1::teclaFuncao(int codigo) {
    // Keys go through fila() like the reader packets, and any failure inside is caught by
    // protegido.
    fila().executa([this, codigo] { protegido([this, codigo] { teclaFuncaoNaFila(codigo); }); });
}

void PontoControleRastreabilidade1::teclaFuncaoNaFila(int codigo) {
    const CampoPonto1 campo = e_.campoAtivo;
    // Leaving the tag or badge field first processes any text not yet accepted. Pressing that
    // field's own key again keeps the focus there. Any other field is confirmed before the new key
    // runs, and the new key overwrites whatever ValidaDigitacao left in atalhoAcionado.
    if (campo == CampoPonto1::Brinco || campo == CampoPonto1::Cracha) {
        const bool aceito = campo == CampoPonto1::Brinco ? operacaoTela.leuBrinco : operacaoTela.leuCracha;
        if (!aceito)
            ValidaDigitacao();
        if ((campo == CampoPonto1::Brinco && codigo == kBrinco) ||
            (campo == CampoPonto1::Cracha && codigo == kCracha))
            return;
    } else {
        confirmaCampo(campo);
    }
    operacaoTela.atalhoAcionado = codigo;
    AtivaCampo();
}

void PontoControleRastreabilidade1::enterNoCampo(CampoPonto1 campo) {
    fila().executa([this, campo] { protegido([this, campo] {
        // Enter in the reprint panel is handled by the label helper instead of the field machine.
        if (campo == CampoPonto1::SequenciaSegundaVia) {
            enterNaJanela();
            return;
        }
        if (campo == CampoPonto1::Brinco || campo == CampoPonto1::Cracha) {
            const bool aceito = campo == CampoPonto1::Brinco ? operacaoTela.leuBrinco : operacaoTela.leuCracha;
            // A reader's burst ends in Enter but is a reading, as outside the fields: the field
            // stays as the reading left it (after a refused tag, ready for the next one).
            if (!aceito && ValidaDigitacao())
                return;
        } else {
            // After confirming, kSomenteAtualiza refreshes the screen without moving to another
            // field.
            confirmaCampo(campo);
        }
        operacaoTela.atalhoAcionado = kSomenteAtualiza;
        AtivaCampo();
    }); });
}

// In comparison mode, sex, age and breed are checked against the DIA. Otherwise only the age is
// looked up to find its band. The list fields copy their selection into the record.
void PontoControleRastreabilidade1::confirmaCampo(CampoPonto1 campo) {
    switch (campo) {
    case CampoPonto1::Sexo:
        if (Parametros.modoComparacao())
            ValidaSexo();
        break;
    case CampoPonto1::Idade:
        if (Parametros.modoComparacao())
            ValidaIdade();
        else
            BuscaIdadeInformada();
        break;
    case CampoPonto1::Raca:
        if (Parametros.modoComparacao())
            ValidaRaca();
        break;
    case CampoPonto1::Genero: AtribuiGenero(); break;
    case CampoPonto1::Carimbo: AtribuiCarimbo(); break;
    case CampoPonto1::Tipificacao:
    case CampoPonto1::Qualidade: AtribuiTipificacaoQualidade(campo); break;
    case CampoPonto1::Desclassificacao: MarcaDesclassificacaoManual(); break;
    default: break;
    }
}

void PontoControleRastreabilidade1::textoDigitado(CampoPonto1 campo, const QString& texto) {
    switch (campo) {
    // Any edit of the tag or badge text takes back the earlier acceptance, so confirm turns off
    // until the value is read again.
    case CampoPonto1::Brinco:
        e_.brinco = texto.toUpper();
        operacaoTela.leuBrinco = false;
        break;
    case CampoPonto1::Cracha:
        e_.cracha = texto;
        operacaoTela.leuCracha = false;
        break;
    case CampoPonto1::Sexo: {
        // Only the first letter counts. "masc" gives "M", an empty text clears the sex, and "x"
        // leaves the previous value.
        const QString sexo = texto.trimmed().toUpper().left(1);
        if (sexo.isEmpty() || sexo == QLatin1String("F") || sexo == QLatin1String("M")) {
            e_.sexo = sexo;
            RegistroAbate.sexo = sexo;
        }
        break;
    }
    case CampoPonto1::Idade: e_.idade = texto; break;
    case CampoPonto1::SequenciaSegundaVia: e_.painelSequenciaTexto = texto; break;
    default: break;
    }
    AtualizaBotaoConfirma();
}

// 1 marks the tag as typed. Reader packets and the bursts in ValidaDigitacao set it back to 0, and
// gravaEImprime passes it to GravaRegistroAbate.
void PontoControleRastreabilidade1::teclaNoBrinco() { operacaoTela.brincoManual = 1; }

// The badge text is always emptied on entry. The tag text is emptied only while no tag is
// accepted, so an accepted tag stays visible. kCracha tells ValidaDigitacao which field to read.
void PontoControleRastreabilidade1::entrouNoCampo(CampoPonto1 campo) {
    if (campo == CampoPonto1::Brinco && !operacaoTela.leuBrinco) {
        e_.brinco.clear();
    } else if (campo == CampoPonto1::Cracha) {
        e_.cracha.clear();
        operacaoTela.atalhoAcionado = kCracha;
    }
}

// Stores the choice only; the record is updated in saiuDaLista or the Atribui methods.
void PontoControleRastreabilidade1::escolheuNaLista(CampoPonto1 campo, const QVariant& id) {
    switch (campo) {
    case CampoPonto1::Raca: e_.racas.selecionado = id; break;
    case CampoPonto1::Genero: e_.generos.selecionado = id; break;
    case CampoPonto1::Carimbo: e_.carimbos.selecionado = id; break;
    case CampoPonto1::Tipificacao: e_.tipificacoes.selecionado = id; break;
    case CampoPonto1::Qualidade: e_.qualidades.selecionado = id; break;
    default: break;
    }
}

// Copies the selected option into the record, or empties it when nothing valid is selected. A
// gender that does not fit the record's age clears the age on screen. Desclassification is flagged
// only while some motive is marked.
void PontoControleRastreabilidade1::saiuDaLista(CampoPonto1 campo) {
    switch (campo) {
    case CampoPonto1::Raca: {
        const OpcaoLista* o = opcaoDe(e_.racas, e_.racas.selecionado);
        RegistroAbate.raca = o ? TRaca{o->id, o->descricao} : TRaca{};
        break;
    }
    case CampoPonto1::Tipificacao: {
        const OpcaoLista* o = opcaoDe(e_.tipificacoes, e_.tipificacoes.selecionado);
        RegistroAbate.Tipificacao = o ? TTipificacao{o->id, o->descricao} : TTipificacao{};
        break;
    }
    case CampoPonto1::Qualidade: {
        const OpcaoLista* o = opcaoDe(e_.qualidades, e_.qualidades.selecionado);
        RegistroAbate.Qualidade = o ? TQualidade{o->id, o->descricao} : TQualidade{};
        break;
    }
    case CampoPonto1::Genero:
        AtribuiGenero();
        if (!ConfereIdadeDoGenero(RegistroAbate)) {
            e_.idade.clear();
            e_.meses.clear();
        }
        break;
    case CampoPonto1::Desclassificacao:
        RegistroAbate.anomalias.desclassificadoCanaleta = !e_.motivosMarcados.isEmpty();
        listaMotivosAberta_ = false;
        e_.listaMotivosAberta = false;
        PintaAnomalias();
        break;
    default: break;
    }
}

void PontoControleRastreabilidade1::marcouMotivos(const QStringList& codigos) {
    e_.motivosMarcados = codigos;
}

void PontoControleRastreabilidade1::codigoLido(const QString& codigo) {
    // Unlike the reader packets, this is not queued on fila(); it runs at once, wrapped by
    // protegido.
    protegido([this, &codigo] { ProcessaCodigoLido(codigo); });
}

void PontoControleRastreabilidade1::codigoBarrasManual() {
    // A code typed in the dialog takes reader 1's path, uppercased. In the tag field it therefore
    // counts as a reading, and brincoManual becomes 0.
    if (const auto texto = pedeCodigoBarrasManual(dialogos_))
        pacoteLeitor1(texto->toUpper());
}

void PontoControleRastreabilidade1::alteraDataAbate() {
    // An empty answer cancels. An invalid date falls back to the server's date.
    const auto data = pedeDataAbate(dialogos_);
    if (!data)
        return;
    e_.dataAbate = data->isValid() ? *data : DataHoraServidor().date();
    AtualizaSequenciasGeradas();
}

void PontoControleRastreabilidade1::pacoteLeitor1(const QString& texto) {
    // The text is copied into the queued lambda. The inner lambda takes it by reference, which is
    // fine because protegido runs it before the outer lambda returns.
    fila().executa([this, texto] {
        protegido([this, &texto] {
            if (operacaoTela.atalhoAcionado == kBrinco)
                operacaoTela.brincoManual = 0;
            ProcessaCodigoLido(texto);
        });
    });
}

void PontoControleRastreabilidade1::pacoteLeitor2(const QString& texto) {
    // Reader 2 delivers RFID tags, which never go through ProcessaCodigoLido.
    fila().executa([this, texto] { protegido([this, &texto] { ProcessaLeituraRFID(texto); }); });
}

// Clears the RFID error and value so confirm can turn on again. ValidaRFID has already cleared the
// record's tag on error.
void PontoControleRastreabilidade1::tempoMensagemEsgotado() {
    e_.mensagens.limpa();
    operacaoTela.erroLeituraRFID = false;
    e_.rfid.clear();
    e_.rfidVermelho = false;
    AtualizaBotaoConfirma();
}

// Each numbered reader is created at most once and then reused. After a packet is handled,
// estadoMudou tells the view to refresh.
LeitorSerial* PontoControleRastreabilidade1::criaLeitor(int numero) {
    LeitorSerial*& leitor = numero == 1 ? leitor1_ : leitor2_;
    if (leitor)
        return leitor;
    leitor = new LeitorSerial(this);
    // A reader's packet ends at a carriage return unless the station's row says otherwise.
    leitor->pacote().defineFim(QByteArrayLiteral("\r"));
    connect(leitor, &LeitorSerial::pacoteRecebido, this, [this, numero](const QString& texto) {
        if (numero == 1)
            pacoteLeitor1(texto);
        else
            pacoteLeitor2(texto);
        emit estadoMudou();
    });
    return leitor;
}

// A station without a configured serial reader gets one here: the operator chooses its port.
void PontoControleRastreabilidade1::configuraLeitor1() {
    ConfiguraLeitorSerial(criaLeitor(1));
    // Shows whether the port the operator chose actually opened.
    e_.leitor1Ativo = leitor1_->aberta();
}

void PontoControleRastreabilidade1::configuraLeitor2() {
    ConfiguraLeitorSerial(criaLeitor(2));
    e_.leitor2Ativo = leitor2_->aberta();
}

bool PontoControleRastreabilidade1::ValidaDigitacao() {
    // The keyboard-wedge reader sends "X", the code and Enter wherever the focus is: on a station
    // whose tag field takes the focus its burst lands in the field, and is a reading there too,
    // also when it was typed after a refused value still in the field (tags and badges hold no
    // "X"; a no-tag code may, and is taken whole).
    if (operacaoTela.atalhoAcionado == kBrinco || operacaoTela.atalhoAcionado == kCracha) {
        // Example: "?X123456789012345" has its last X at index 1, so the reading is
        // "123456789012345". A text that is itself a sigla is left for the typed path below.
        const QString texto = (operacaoTela.atalhoAcionado == kBrinco ? e_.brinco : e_.cracha).trimmed();
        const qsizetype inicio = texto.lastIndexOf(QLatin1Char('X'), -1, Qt::CaseInsensitive);
        const QString leitura = inicio < 0 ? QString() : texto.mid(inicio + 1).trimmed();
        if (!leitura.isEmpty() && !ehSigla(texto)) {
            if (operacaoTela.atalhoAcionado == kBrinco)
                operacaoTela.brincoManual = 0;
            ProcessaCodigoLido(leitura.toUpper());
            return true;
        }
    }
    // Returns true only when a burst was found and processed. A typed value is processed here too,
    // but false is still returned, so enterNoCampo then refreshes the screen. A tag must be all
    // digits or a sigla: "123" passes, "12A" is refused.
    if (operacaoTela.atalhoAcionado == kBrinco) {
        const QString brinco = e_.brinco.trimmed();
        if (brinco.isEmpty() || brinco == QLatin1String("?") || !(soDigitos(brinco) || ehSigla(brinco))) {
            operacaoTela.atalhoAcionado = kBrinco;
            e_.mensagens.escreve(QStringLiteral("NÚMERO DO BRINCO INVÁLIDO!"));
            return false;
        }
        ProcessaCodigoLido(brinco);
    } else if (operacaoTela.atalhoAcionado == kCracha) {
        const QString cracha = e_.cracha.trimmed();
        if (cracha.isEmpty() || cracha == QLatin1String("?")) {
            operacaoTela.atalhoAcionado = kCracha;
            e_.mensagens.escreve(QStringLiteral("NÚMERO DO CRACHÁ INVÁLIDO!"));
            return false;
        }
        ProcessaCodigoLido(cracha);
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Reader commands

void PontoControleRastreabilidade1::ProcessaCodigoLido(const QString& lido) {
    // Every reading clears the message line first. The common tail at the end leaves no field
    // active, so after a reader command the focus waits for the next key or reading.
    e_.mensagens.limpa();
    const ComandoLeitor cmd = ComandoLeitor::interpreta(lido);
    auto ativa = [this](int atalho) {
        operacaoTela.atalhoAcionado = atalho;
        AtivaCampo();
    };
    // With the badge read here, an accepted tag moves on to the badge. It skips straight to sex
    // when the badge method is not used or the badge was already read. At other stations the key
    // stays where ProcessaBrinco left it.
    auto aposBrinco = [this] {
        if (operacaoTela.leuBrinco && Parametros.crachaNestePonto())
            operacaoTela.atalhoAcionado =
                (!Parametros.metodoCracha() || operacaoTela.leuCracha) ? kSexo : kCracha;
    };

    switch (cmd.tipo) {
    case ComandoLeitor::Tipo::Confirma:
    case ComandoLeitor::Tipo::Atalho: ativa(cmd.atalho); break;
    case ComandoLeitor::Tipo::Sexo:
        // ativa(kSexo) flips the sex, and a sex carried by the command then overrides that flip.
        // Without a value the flip stays.
        ativa(kSexo);
        if (!cmd.sexo.isEmpty()) {
            e_.sexo = cmd.sexo;
            RegistroAbate.sexo = cmd.sexo;
        }
        ValidaSexo();
        break;
    case ComandoLeitor::Tipo::Idade:
        ativa(kIdade);
        if (cmd.numero) {
            e_.idade = QString::number(*cmd.numero);
            ValidaIdade();
        }
        break;
    case ComandoLeitor::Tipo::Raca:
        ativa(kRaca);
        // A breed is matched by its code, not its id; if several match, the last one wins.
        if (cmd.numero) {
            for (const OpcaoLista& o : e_.racas.opcoes)
                if (o.codigo.toLongLong() == *cmd.numero)
                    e_.racas.selecionado = o.id;
            saiuDaLista(CampoPonto1::Raca);
            ValidaRaca();
        }
        break;
    case ComandoLeitor::Tipo::Tipificacao:
    case ComandoLeitor::Tipo::Qualidade: {
        const bool tipificacao = cmd.tipo == ComandoLeitor::Tipo::Tipificacao;
        ativa(tipificacao ? kTipificacao : kQualidade);
        ListaTela& lista = tipificacao ? e_.tipificacoes : e_.qualidades;
        // Typing and quality commands carry an option id, and only an id present in the list is
        // taken.
        if (cmd.numero && opcaoDe(lista, *cmd.numero)) {
            lista.selecionado = *cmd.numero;
            saiuDaLista(tipificacao ? CampoPonto1::Tipificacao : CampoPonto1::Qualidade);
        }
        break;
    }
    case ComandoLeitor::Tipo::Genero:
        // Genders are reloaded before activation, so a command's id is checked against the current
        // list.
        CarregaGeneros();
        ativa(kGenero);
        if (cmd.numero && opcaoDe(e_.generos, *cmd.numero)) {
            e_.generos.selecionado = *cmd.numero;
            AtribuiGenero();
        }
        break;
    case ComandoLeitor::Tipo::Desclassificacao: {
        ativa(kDesclassificacao);
        // AtivaCampo has just reset e_.motivos to the full list. With more than eight entries it
        // is emptied, so only the scanned motive appears. Every entry left in e_.motivos is then
        // marked.
        if (e_.motivos.size() > 8)
            e_.motivos.clear();
        // "DM" carries the motive's code, the reasons sheet's "MD" its sigla.
        const QString motivo = lido.trimmed().startsWith(QLatin1String("MD")) ? motivoPorSigla_.value(cmd.resto)
                                                                             : cmd.resto;
        for (const OpcaoLista& o : todosMotivos_) {
            if (!motivo.isEmpty() && o.codigo.toString() == motivo) {
                bool presente = false;
                for (const OpcaoLista& m : e_.motivos)
                    presente = presente || m.codigo == o.codigo;
                if (!presente)
                    e_.motivos.append(o);
            }
        }
        e_.motivosMarcados.clear();
        for (const OpcaoLista& m : e_.motivos)
            e_.motivosMarcados.append(m.codigo.toString());
        MarcaDesclassificacaoManual();
        break;
    }
    case ComandoLeitor::Tipo::Brinco:
        ativa(kBrinco);
        // A tag command's text is taken as the tag as it stands, without NormalizaBrinco.
        e_.brinco = cmd.resto;
        ProcessaBrinco(cmd.resto);
        aposBrinco();
        break;
    case ComandoLeitor::Tipo::Leitura: {
        // A plain reading is normalized against the lot's siglas. It counts only in the tag or
        // badge field and is ignored in every other field.
        const auto normalizado = NormalizaBrinco(cmd.resto, operacaoTela.atalhoAcionado == kBrinco,
                                                 SiglaRastreabilidade, contextoLeitura());
        if (!normalizado || normalizado->trimmed().isEmpty())
            break;
        if (operacaoTela.atalhoAcionado == kBrinco) {
            e_.brinco = *normalizado;
            ProcessaBrinco(*normalizado);
            aposBrinco();
        } else if (operacaoTela.atalhoAcionado == kCracha) {
            // The next animal's tag read while the badge is awaited is not this animal's badge.
            if (pareceBrinco(*normalizado)) {
                e_.mensagens.escreve(QStringLiteral("Leitura de BRINCO no campo do CRACHÁ: leia o CRACHÁ!"), true);
                break;
            }
            e_.cracha = *normalizado;
            ProcessaCracha(*normalizado);
            if (operacaoTela.leuCracha)
                operacaoTela.atalhoAcionado = kSexo;
        }
        break;
    }
    }
    DesativaCampos();
    PintaAnomalias();
    AtualizaBotaoConfirma();
}

// ---------------------------------------------------------------------------------------------
// Lot and sequence

void PontoControleRastreabilidade1::PesquisaLote() {
    // Search failures go to the technical line. The lot selection is still worked out from the
    // record, so a failed search keeps any lot already chosen.
    LimpaAnimal();
    LimpaRFID();
    try {
        const QVector<LinhaLote> lotes = PesquisaLotes(Parametros.defaultCompany, e_.dataAbate);
        if (const auto escolhido = dialogos_.escolheLote(lotes)) {
            copiaLote(*escolhido, RegistroAbate);
            // A lot without an id gets 0 instead of null before the siglas are loaded for it.
            if (RegistroAbate.idLoteAbate.isNull())
                RegistroAbate.idLoteAbate = 0;
            e_.indicadorCouro = RegistroAbate.ImprimirEtiquetaCouro == 1;
            SiglaRastreabilidade = CarregaSiglasRastreabilidade(RegistroAbate.idLoteAbate, SiglaRastreabilidade);
        }
    } catch (const std::exception& erro) {
        e_.mensagens.escreveTecnica(QStringLiteral("Mensagem Técnica: ") + textoDaFalha(erro), false, 11);
    }
    operacaoTela.selecionouLoteAbate = RegistroAbate.temLote();
    // With tipo_leitor "L", this call activates the tag field itself, and the kLote branch of
    // AtivaCampo skips its own tag step.
    if (Parametros.tipo_leitor == QLatin1String("L")) {
        operacaoTela.atalhoAcionado = kBrinco;
        AtivaCampo();
    }
    aposEscolhaDoLote();
    AtualizaSequenciasGeradas();
}

void PontoControleRastreabilidade1::SelecionaLoteEscala() {
    LimpaAnimal();
    LimpaRFID();
    const int empresa = Parametros.defaultCompany;
    // The schedule is filtered by company only when tipo_sequencia_abate is "E"; otherwise 0 is
    // passed. With no lot found, the record's lot is cleared, and so is its leather-label flag.
    const auto lote = LoteDaEscala(empresa, e_.dataAbate,
                                   Parametros.tipo_sequencia_abate == QLatin1String("E") ? empresa : 0);
    if (lote) {
        copiaLote(*lote, RegistroAbate);
        SiglaRastreabilidade = CarregaSiglasRastreabilidade(RegistroAbate.idLoteAbate, SiglaRastreabilidade);
    } else {
        limpaLote(RegistroAbate);
        RegistroAbate.ImprimirEtiquetaCouro = 0;
    }
    e_.indicadorCouro = RegistroAbate.ImprimirEtiquetaCouro == 1;
    operacaoTela.selecionouLoteAbate = RegistroAbate.temLote();
    if (lote)
        aposEscolhaDoLote();
}

// Refreshes the counts of the lot already chosen. The GTA and destination are reloaded even when
// no lot is selected.
void PontoControleRastreabilidade1::CarregaLote() {
    if (operacaoTela.selecionouLoteAbate) {
        if (const auto lote = ::CarregaLote(RegistroAbate.idLoteAbate, Parametros.defaultCompany)) {
            copiaLote(*lote, RegistroAbate);
            e_.indicadorCouro = RegistroAbate.ImprimirEtiquetaCouro == 1;
        }
    }
    recarregaGtaEDestino();
}

void PontoControleRastreabilidade1::recarregaGtaEDestino() {
    RegistroAbate.Gta = CarregaGta(RegistroAbate.idLoteAbate, Parametros.cadastrar_gta_lote_abate);
    ValidaMotivosDestino(RegistroAbate);
}

void PontoControleRastreabilidade1::aposEscolhaDoLote() {
    recarregaGtaEDestino();
    CarregaGeneros();
}

void PontoControleRastreabilidade1::CalculaSequencia() {
    // The sequence comes from the date, company, lot and the two sequence parameters. When
    // codigoPaisEmpresa is "5860", the record's tag number becomes that sequence.
    RegistroAbate.sequenciaAbate = CalculaSequenciaAbate(
        {e_.dataAbate, Parametros.defaultCompany, RegistroAbate.idLoteAbate,
         Parametros.buscaSequenciaRastreabilidade, Parametros.tipo_sequencia_abate});
    if (Parametros.codigoPaisEmpresa == QLatin1String("5860"))
        RegistroAbate.numeroBrinco = QString::number(RegistroAbate.sequenciaAbate);
    e_.seqAbate = QString::number(RegistroAbate.sequenciaAbate);
}

void PontoControleRastreabilidade1::AtualizaRotulosLote() {
    if (!RegistroAbate.temLote()) {
        e_.seqLote = e_.quantidade = e_.habilitacao = QStringLiteral("?");
        return;
    }
    // Example: 12 animals slaughtered of a lot of 40 shows "12 - 40".
    e_.seqLote = RegistroAbate.sequenciaLote.toString();
    e_.quantidade = QString::number(RegistroAbate.quantidadeCbAbatidaLote) + QStringLiteral(" - ") +
                    QString::number(RegistroAbate.quantidadeCbLote);
    e_.habilitacao = RegistroAbate.destino.siglaDestinoAbate;
}

void PontoControleRastreabilidade1::AtualizaSequenciasGeradas() {
    // With the grid hidden, no query runs.
    if (!e_.mostraQuadroSequencias)
        return;
    e_.sequencias.clear();
    try {
        for (const auto& s : SequenciasGeradas(Parametros.defaultCompany, e_.dataAbate))
            e_.sequencias.append({s.sequenciaAbate.toString(), s.sequenciaLote.toString(), s.brinco,
                                  s.habilitacao, s.idade, s.sexo});
    } catch (const std::exception& e) {
        // The side grid is informative; a failing refresh keeps the line running.
        qCWarning(logTelaPonto1) << "Quadro de sequências não atualizado:" << textoDaFalha(e);
    }
}

// Clears only the screen; the record is cleared by LimpaAnimal.
void PontoControleRastreabilidade1::limpaCamposDoAnimal() {
    e_.brinco = e_.cracha = e_.rfid = QStringLiteral("?");
    e_.sexo.clear();
    e_.idade.clear();
    e_.meses.clear();
    e_.racas.selecionado = e_.tipificacoes.selecionado = e_.qualidades.selecionado = QVariant();
    e_.motivosMarcados.clear();
}

// ---------------------------------------------------------------------------------------------
// Reading an animal

ContextoLeituraBrinco PontoControleRastreabilidade1::contextoLeitura() const {
    return {e_.dataAbate, Parametros.defaultCompany, RegistroAbate.idLoteAbate};
}

// True unless the last confirmed tag was a sigla and limpa_brinco_primeiro_ponto is off. Example:
// after a no-tag animal with the parameter off, sex, age, breed and gender carry over.
bool PontoControleRastreabilidade1::limpaAposSigla() const {
    return !ehSigla(vDIAOld) || valeNumero(Parametros.limpa_brinco_primeiro_ponto, 1);
}

// The record's ids, motives, anomaly flags and leuBrinco are always reset. The animal's data is
// reset only when limpaAposSigla allows it.
void PontoControleRastreabilidade1::LimpaAnimal() {
    TRegistroAbate& r = RegistroAbate;
    r.idRegistroAbate = QVariant();
    r.resultadoClassificacao.clear();
    r.idLinhaAbate = QVariant();
    if (limpaAposSigla()) {
        r.numeroBrinco.clear();
        r.sexo.clear();
        r.idade = TIdade{};
        r.raca = TRaca{};
        r.DIA.idade = TIdade{};
        r.DIA.Raca = TRaca{};
        r.DIA.sexo = QVariant();
        r.especie = TEspecieGado{};
        r.Tipificacao = TTipificacao{};
        r.Qualidade = TQualidade{};
        r.id_recebimento_gado = QVariant();
        e_.racas.selecionado = e_.generos.selecionado = e_.carimbos.selecionado = QVariant();
        e_.tipificacoes.selecionado = e_.qualidades.selecionado = QVariant();
        e_.cracha = QStringLiteral("?");
        e_.sexo.clear();
        e_.idade.clear();
        e_.meses.clear();
    }
    e_.motivos.clear();
    e_.motivosMarcados.clear();
    r.DIA.idDIA = QVariant();
    TAnomalia& a = r.anomalias;
    for (TAnomaliaItem* item : {&a.DIA, &a.sexo, &a.idade, &a.raca, &a.cronologia, &a.sexoRecebimento})
        item->desclassificado = false;
    a.preAbate.clear();
    a.desclassificadoPreAbate = false;
    a.desclassificadoCanaleta = false;
    operacaoTela.leuBrinco = false;
}

void PontoControleRastreabilidade1::LimpaRFID() {
    RegistroAbate.tagRFID.clear();
    e_.rfid = QStringLiteral("?");
    operacaoTela.erroLeituraRFID = false;
}

void PontoControleRastreabilidade1::exibeAnimal() {
    const TRegistroAbate& r = RegistroAbate;
    e_.sexo = r.sexo;
    // Null record values show as empty text instead of the text of a null QVariant.
    e_.idade = r.idade.codigoFaixa.isNull() ? QString() : r.idade.codigoFaixa.toString();
    e_.meses = r.idade.meses.isNull() ? QString() : r.idade.meses.toString();
    e_.racas.selecionado = r.raca.idRaca;
    e_.generos.selecionado = r.especie.idEspecieGado;
}

// Needs a chosen lot that is still open and a tag other than empty or "?". Each refusal leaves the
// animal cleared and leuBrinco false. BuscaLinhaAbate runs at the end in every case.
void PontoControleRastreabilidade1::ProcessaBrinco(const QString& brinco) {
    LimpaAnimal();
    e_.aguardandoBrinco = false;
    TRegistroAbate& r = RegistroAbate;
    const QString tag = brinco.trimmed();
    if (!operacaoTela.selecionouLoteAbate) {
        e_.mensagens.escreve(QStringLiteral("Selecione o Lote para informar o Brinco!"), true);
    } else if (r.loteEncerrado()) {
        e_.mensagens.escreve(QStringLiteral("Lote Esgotado !"), true);
    } else if (tag.isEmpty() || tag == QLatin1String("?")) {
        operacaoTela.atalhoAcionado = kBrinco;
        e_.mensagens.escreve(QStringLiteral("Informe o Número do BRINCO antes!"));
    } else {
        r.DIA = VerificaDia(r.idLoteAbate, tag, Parametros.cadastrar_gta_lote_abate);
        // A DIA with an age band limits the gender list to that band before it is reloaded.
        if (!r.DIA.idade.idFaixa.isNull()) {
            LimpaClausulaIn(10);
            CarregaGenerosPorIdade(r.DIA.idade.idFaixa, 0);
            CarregaGeneros();
        }
        r.numeroBrinco = tag;
        // Siglas take nothing from the DIA, so the screen keeps what limpaAposSigla left.
        if (!ehSigla(tag)) {
            AssumeDadosDoDia(r);
            exibeAnimal();
        }
        const bool temDia = !r.DIA.idDIA.isNull();
        if (temDia) {
            // A tag already read marks leuBrinco false, so confirm stays off. A new tag shows any
            // pre-slaughter desclassifications in red, or "Brinco OK".
            if (BrincoJaLido(e_.dataAbate, r.idLoteAbate, r.DIA.idDIA, tag, SiglaRastreabilidade)) {
                operacaoTela.leuBrinco = false;
                e_.mensagens.escreve(QStringLiteral("Brinco já foi lido"), true);
            } else {
                operacaoTela.leuBrinco = true;
                const DesclassificacaoPreAbate pre = DesclassificacoesPreAbate(r.idLoteAbate, r.DIA.idDIA, r.destino.siglaDestinoAbate);
                if (!pre.itens.isEmpty()) {
                    e_.mensagens.escreve(pre.descricoes, true);
                    r.anomalias.desclassificadoPreAbate = true;
                    r.anomalias.preAbate = pre.itens;
                } else {
                    e_.mensagens.escreve(QStringLiteral("Brinco OK"));
                }
            }
        } else {
            // Without a DIA, the tag, sex, age and breed anomalies are all marked. The duplicate
            // check then runs without a DIA id, and the message depends on which sigla, if any,
            // was read.
            for (TAnomaliaItem* item : {&r.anomalias.DIA, &r.anomalias.sexo, &r.anomalias.idade, &r.anomalias.raca})
                item->desclassificado = true;
            if (BrincoJaLido(e_.dataAbate, r.idLoteAbate, QVariant(), tag, SiglaRastreabilidade)) {
                operacaoTela.leuBrinco = false;
                e_.mensagens.escreve(QStringLiteral("Brinco já foi lido"), true);
            } else {
                operacaoTela.leuBrinco = true;
                if (tag == SiglaRastreabilidade.SB_EX)
                    e_.mensagens.escreve(QStringLiteral("Animal sem Brinco - Exportável!"));
                else if (tag == SiglaRastreabilidade.SB)
                    e_.mensagens.escreve(QStringLiteral("Animal Sem Brinco!"));
                else if (tag == SiglaRastreabilidade.NR)
                    e_.mensagens.escreve(QStringLiteral("Animal Não Rastreado!"));
                else
                    e_.mensagens.escreve(QStringLiteral("D.I.A. Não Localizado!"), e_.mensagens.mensagemVermelha);
            }
        }
        // Corral findings may override sex, age and breed, and the sex is then checked again
        // against them.
        AplicaAchadosCurral(tag);
        ValidaSexo();
        AtribuiGenero();
    }
    PintaAnomalias();
    AtualizaBotaoConfirma();
    BuscaLinhaAbate(RegistroAbate);
}

void PontoControleRastreabilidade1::AplicaAchadosCurral(const QString& brinco) {
    // Each value that differs from the screen replaces it and re-runs AtivaCampo for the current
    // key; equal or empty values are skipped.
    const auto achado = VerificaDiaCurral(RegistroAbate.idLoteAbate, brinco);
    if (!achado)
        return;
    const QString sexo = achado->sexo.toString();
    if (!sexo.isEmpty() && sexo != e_.sexo) {
        e_.sexo = sexo;
        RegistroAbate.sexo = sexo;
        AtivaCampo();
    }
    const QString codigo = achado->codigoIdade.isNull() ? QString() : achado->codigoIdade.toString();
    if (!codigo.isEmpty() && codigo != e_.idade.trimmed()) {
        e_.idade = codigo;
        ValidaIdade();
        AtivaCampo();
    }
    if (!achado->idRaca.isNull() && achado->idRaca != RegistroAbate.raca.idRaca) {
        e_.racas.selecionado = achado->idRaca;
        saiuDaLista(CampoPonto1::Raca);
        ValidaRaca();
        AtivaCampo();
    }
}

void PontoControleRastreabilidade1::ValidaSexo() {
    ::ValidaSexo(RegistroAbate, Parametros, e_.sexo.trimmed());
    PintaAnomalias();
}

void PontoControleRastreabilidade1::BuscaIdadeInformada() {
    // Age is looked up only after a tag is accepted. Genders are reloaded because their list
    // depends on the age.
    if (!operacaoTela.leuBrinco)
        return;
    ::BuscaIdadeInformada(RegistroAbate, e_.idade.trimmed());
    CarregaGeneros();
}

void PontoControleRastreabilidade1::ValidaIdade() {
    if (!operacaoTela.leuBrinco)
        return;
    ::ValidaIdade(RegistroAbate, Parametros, e_.idade.trimmed());
    CarregaGeneros();
    PintaAnomalias();
}

void PontoControleRastreabilidade1::ValidaRaca() {
    const OpcaoLista* o = opcaoDe(e_.racas, e_.racas.selecionado);
    ::ValidaRaca(RegistroAbate, Parametros, o ? TRaca{o->id, o->descricao} : TRaca{});
    PintaAnomalias();
}

void PontoControleRastreabilidade1::CarregaGeneros() {
    if (!e_.mostraGenero)
        return;
    // An empty sex is sent as "X". A failed gender query leaves an empty list instead of stopping
    // the reading.
    const QString sexo = e_.sexo.trimmed().isEmpty() ? QStringLiteral("X") : e_.sexo.trimmed();
    try {
        e_.generos.opcoes = Generos(RegistroAbate.idLoteAbate, sexo, Parametros.defaultCompany,
                                    Parametros.abate_genero_nao_negociado);
    } catch (const std::exception&) {
        e_.generos.opcoes.clear();
    }
    // Genders left off the list are dropped from the record. The screen selection is cleared
    // whenever the record ends without a gender.
    RetiraGeneroForaDaLista(RegistroAbate, e_.generos.opcoes);
    if (RegistroAbate.especie.idEspecieGado.isNull())
        e_.generos.selecionado = QVariant();
}

void PontoControleRastreabilidade1::AtribuiGenero() {
    // With the gender row hidden, the record's gender is always emptied.
    const OpcaoLista* o = e_.mostraGenero ? opcaoDe(e_.generos, e_.generos.selecionado) : nullptr;
    RegistroAbate.especie = o ? TEspecieGado{o->id, o->descricao} : TEspecieGado{};
}

void PontoControleRastreabilidade1::AtribuiCarimbo() {
    RegistroAbate.id_recebimento_gado = e_.mostraCarimbo ? e_.carimbos.selecionado : QVariant();
}

void PontoControleRastreabilidade1::AtribuiTipificacaoQualidade(CampoPonto1 campo) {
    // With the rows hidden, confirming one of them empties both typing and quality in the record.
    if (Parametros.NaoAlteraClassifPontoAnt == 1) {
        saiuDaLista(campo);
    } else {
        RegistroAbate.Tipificacao = TTipificacao{};
        RegistroAbate.Qualidade = TQualidade{};
    }
}

void PontoControleRastreabilidade1::MarcaDesclassificacaoManual() {
    // Sets the flag whether or not any motive is marked; saiuDaLista recomputes it from the marks.
    RegistroAbate.anomalias.desclassificadoCanaleta = true;
    PintaAnomalias();
}

void PontoControleRastreabilidade1::ProcessaCracha(const QString& cracha) {
    // A badge counts only after a tag. With the label method nothing is checked and the sex is
    // awaited. With the badge method, a badge already used on this slaughter date is refused and
    // cleared from the record.
    operacaoTela.leuCracha = false;
    if (!operacaoTela.leuBrinco) {
        DesativaCampos();
        PintaAnomalias();
        operacaoTela.atalhoAcionado = kBrinco;
        e_.mensagens.escreve(QStringLiteral("Informe o BRINCO para poder continuar!"));
    } else if (!Parametros.metodoEtiqueta()) {
        if (CrachaJaLido(e_.dataAbate, Parametros.defaultCompany, cracha)) {
            RegistroAbate.numeroCracha.clear();
            e_.mensagens.escreve(QStringLiteral("Crachá já lido nesta data de abate (") +
                                     e_.dataAbate.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"),
                                 true);
        } else {
            operacaoTela.leuCracha = true;
            RegistroAbate.numeroCracha = cracha;
            DesativaCampos();
            PintaAnomalias();
            operacaoTela.atalhoAcionado = kSexo;
        }
    } else {
        DesativaCampos();
        PintaAnomalias();
        operacaoTela.atalhoAcionado = kSexo;
    }
    AtualizaBotaoConfirma();
}

void PontoControleRastreabilidade1::ProcessaLeituraRFID(const QString& leitura) {
    // An RFID read while the tag field is active re-activates that field, which empties any tag
    // not yet accepted.
    if (e_.campoAtivo == CampoPonto1::Brinco) {
        operacaoTela.atalhoAcionado = kBrinco;
        AtivaCampo();
    }
    RegistroAbate.tagRFID = NormalizaRFID(leitura);
    e_.rfid = RegistroAbate.tagRFID;
    ValidaRFID();
}

bool PontoControleRastreabilidade1::ValidaRFID() {
    // The check runs only when reader 2 is active. A tag already read in this lot sets the error,
    // turns the field red and clears the record's tag. The error holds until tempoMensagemEsgotado
    // or LimpaRFID.
    operacaoTela.erroLeituraRFID = false;
    e_.rfidVermelho = false;
    if (parametroPeriferico.AtivaLeitor2 != 1)
        return true;
    if (!RfidJaLidoNoLote(RegistroAbate.idLoteAbate, RegistroAbate.tagRFID))
        return true;
    e_.mensagens.escreve(QStringLiteral("O Identificador RFID já foi lido neste lote!"));
    operacaoTela.erroLeituraRFID = true;
    e_.rfidVermelho = true;
    RegistroAbate.tagRFID.clear();
    AtualizaBotaoConfirma();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Confirmation

// A refused confirmation: the message and the field to correct. True: the step that follows a
// refusal (the typing station's tag field) still runs.
bool PontoControleRastreabilidade1::recusa(const QString& mensagem, int atalho, bool vermelha) {
    // Always returns true, so a refused confirmation still lets btnConfirmaClick go back to the
    // tag field on "L" stations.
    e_.mensagens.escreve(mensagem, vermelha);
    operacaoTela.atalhoAcionado = atalho;
    DestacaAtalho();
    return true;
}

void PontoControleRastreabilidade1::confirma() {
    // Not wrapped by protegido; btnConfirmaClick catches its own failures and rolls back the
    // record.
    fila().executa([this] { btnConfirmaClick(); });
}

void PontoControleRastreabilidade1::btnConfirmaClick() {
    TRegistroAbate& r = RegistroAbate;
    // Whatever fails (a look-up before the record, the lot's reload after it) the station goes
    // on waiting with the animal as it is, to be confirmed again, and the operator sees why.
    const auto confirmaAnimal = [&] {
        // The lambda's result decides whether an "L" station goes back to the tag field. vDIAOld
        // takes the tag even when the confirmation is refused later.
        if (r.numeroBrinco.isEmpty())
            r.numeroBrinco = e_.brinco.trimmed();
        vDIAOld = r.numeroBrinco;
        if (!ValidaRFID())
            return true;
        if (!operacaoTela.selecionouLoteAbate)
            return recusa(QStringLiteral("Selecione o LOTE para poder CONFIRMAR!"), kLote);
        // A tag shorter than two characters counts as missing.
        if (!operacaoTela.leuBrinco || r.numeroBrinco.trimmed().size() < 2)
            return recusa(QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"), kBrinco);
        // Every choice still missing is named at once; the first one's key is lit.
        QStringList faltam;
        int atalhoFalta = 0;
        bool faltaVermelha = false;
        const auto falta = [&](const QString& item, int atalho, bool vermelha = false) {
            faltam << item;
            if (!atalhoFalta)
                atalhoFalta = atalho;
            faltaVermelha = faltaVermelha || vermelha;
        };
        // Example: badge and sex both missing gives "Informe o CRACHÁ e o SEXO para poder
        // CONFIRMAR!" and lights the badge key. Only the stamp makes the message red.
        if (Parametros.crachaNestePonto() && Parametros.metodoCracha() &&
            (!operacaoTela.leuCracha || r.numeroCracha == QLatin1String("?") || r.numeroCracha.isEmpty()))
            falta(QStringLiteral("o CRACHÁ"), kCracha);
        if (Parametros.crachaNestePonto() && r.sexo.trimmed().isEmpty())
            falta(QStringLiteral("o SEXO"), kSexo);
        // A typed age not yet resolved to a band stops confirmation at the age key. Enter in the
        // age field resolves it through confirmaCampo.
        const bool idadePendente = Parametros.crachaNestePonto() && r.idade.idFaixa.isNull();
        if (idadePendente && e_.idade.trimmed().isEmpty())
            falta(QStringLiteral("a IDADE"), kIdade);
        if (valeNumero(Parametros.obriga_raca_primeiro_ponto, 1) && r.raca.idRaca.isNull())
            falta(QStringLiteral("a RAÇA"), kRaca);
        const bool informaGenero = valeNumero(Parametros.informa_genero_primeiro_ponto, 1);
        if (informaGenero && r.especie.idEspecieGado.isNull())
            falta(QStringLiteral("o GÊNERO"), kGenero);
        if (valeNumero(Parametros.informar_veiculo_ponto1, 1) && r.id_recebimento_gado.isNull())
            falta(QStringLiteral("o CARIMBO"), kCarimbo, true);
        if (!faltam.isEmpty())
            return recusa(QStringLiteral("Informe %1 para poder CONFIRMAR!").arg(listaFaltas(faltam)), atalhoFalta,
                          faltaVermelha);
        if (idadePendente) {
            if (!IdadeCadastrada(e_.idade.trimmed()))
                e_.mensagens.escreve(QStringLiteral("IDADE informada não cadastrada!!"));
            operacaoTela.atalhoAcionado = kIdade;
            DestacaAtalho();
            return true;
        }
        if (informaGenero) {
            // The gender must have a weighing classification and the same sex as the record.
            if (!ExisteClassificacaoPesagem(Parametros.defaultCompany, r.especie.idEspecieGado))
                return recusa(QStringLiteral("Não existe Classificação Pesagem para o Gênero Selecionado!"), kGenero,
                              true);
            if (!SexoConfereGenero(r.especie.idEspecieGado, r.sexo))
                return recusa(QStringLiteral("Sexo informado difere do Sexo do Gênero Selecionado!"), kSexo, true);
        }

        operacaoTela.leuBrinco = true;
        if (Parametros.modoComparacao())
            ValidaIdade();
        else
            BuscaIdadeInformada();
        // An age that is still unresolved after the lookup is cleared and refused. false keeps an
        // "L" station from jumping to the tag field.
        if (Parametros.crachaNestePonto() && r.idade.idFaixa.isNull()) {
            e_.idade.clear();
            recusa(QStringLiteral("Informe a IDADE para poder CONFIRMAR!"), kIdade);
            AtualizaSequenciasGeradas();
            return false;
        }
        gravaEImprime();
        AtualizaSequenciasGeradas();
        return true;
    };
    // Snapshot taken so that a failure half-way can restore the animal as it was read.
    const TRegistroAbate antes = r;
    bool continuaNoBrinco = true;
    try {
        continuaNoBrinco = confirmaAnimal();
    } catch (const std::exception& erro) {
        // A look-up that failed half-way leaves the animal as it was read (a recorded animal
        // stays recorded).
        if (r.idRegistroAbate.isNull() || r.idRegistroAbate == antes.idRegistroAbate)
            r = antes;
        mostraFalha(textoDaFalha(erro));
        return;
    }
    if (continuaNoBrinco && Parametros.tipo_leitor == QLatin1String("L")) {
        operacaoTela.atalhoAcionado = kBrinco;
        AtivaCampo();
    }
}

void PontoControleRastreabilidade1::mostraFalha(const QString& tecnica, bool naConfirmacao) {
    // A reconnection that succeeds asks the operator to repeat. A reconnection that throws adds
    // its reason after the first failure. The technical line is written in every case.
    QString texto = QStringLiteral("Mensagem Técnica: ") + tecnica;
    const QString repita = naConfirmacao ? QStringLiteral("Confirme novamente!") : QStringLiteral("Repita a leitura!");
    try {
        if (RestabeleceConexaoPrincipal())
            e_.mensagens.escreve(QStringLiteral("A conexão com o banco de dados foi perdida e restabelecida. ") + repita,
                                 true);
    } catch (const std::exception& semBanco) {
        e_.mensagens.escreve(QStringLiteral("Sem conexão com o banco de dados! Verifique a rede e o servidor "
                                            "e %1")
                                 .arg(naConfirmacao ? QStringLiteral("confirme novamente.")
                                                    : QStringLiteral("repita a leitura.")),
                             true);
        texto += QStringLiteral(" / ") + textoDaFalha(semBanco);
    }
    e_.mensagens.escreveTecnica(texto, false, 11);
}

// A reading or key whose step fails (the database lost, above all) leaves the screen waiting with
// the cause on the technical line and the session back when the server answers again; nothing of
// the animal read so far is lost.
void PontoControleRastreabilidade1::protegido(const std::function<void()>& passo) {
    try {
        // Every exception derived from std::exception ends here, on the message lines.
        passo();
    } catch (const std::exception& erro) {
        mostraFalha(textoDaFalha(erro), false);
    }
}

bool PontoControleRastreabilidade1::verificaEcoTrace() {
    // On failure the cache is reset, so gravaEImprime tries again before the next recording.
    try {
        ecoTraceConfigurado_ = EcoTraceConfigurado();
        return true;
    } catch (const std::exception& erro) {
        ecoTraceConfigurado_.reset();
        e_.mensagens.escreveTecnica(QStringLiteral("Mensagem Técnica: Não foi possível verificar a integração "
                                                   "EcoTrace (%1). Nova tentativa na próxima confirmação.")
                                        .arg(textoDaFalha(erro)),
                                    true, 9);
        return false;
    }
}

void PontoControleRastreabilidade1::gravaEImprime() {
    TRegistroAbate& r = RegistroAbate;
    // Without knowing whether the correlation is due the animal is not recorded.
    if (!ecoTraceConfigurado_ && !verificaEcoTrace())
        return;
    QString recusaEcoTrace;
    try {
        // A non-empty result is EcoTrace's refusal, shown once the record is in place.
        // RecusaConfirmacao turns into an ordinary refusal with its own key and colour.
        recusaEcoTrace = GravaRegistroAbate(r, Parametros, SiglaRastreabilidade, e_.dataAbate, *ecoTraceConfigurado_,
                                            e_.motivosMarcados, operacaoTela.brincoManual);
    } catch (const RecusaConfirmacao& recusado) {
        recusa(recusado.mensagem, recusado.atalho, recusado.vermelha);
        e_.mensagens.escreveTecnica(QStringLiteral("Mensagem Técnica: ") + recusado.tecnica, true, 9);
        return;
    } catch (const std::exception& erro) {
        mostraFalha(textoDaFalha(erro));
        return;
    }
    // Shows the sequence that the recording assigned.
    e_.seqAbate = QString::number(r.sequenciaAbate);

    // Labels of the committed record.
    QString falhaCouro;
    try {
        // The identification label is printed only with the label method. If it fails, the record
        // is removed so the animal can be confirmed again.
        if (Parametros.metodoEtiqueta())
            etiquetas_->ImprimeEtiquetaIdentificacao();
    } catch (const FalhaEtiqueta& erro) {
        // The animal without its identification label cannot go on: it is taken back whole, and
        // the operator confirms it again once the printer works.
        const QString texto = textoDaFalha(erro);
        try {
            RemoveRegistroAbate(r.idRegistroAbate);
        } catch (const std::exception& remocao) {
            // The record stays without its label: the animal is done here (a second confirmation
            // would record it twice) and the operator is told to print the label.
            const QString aviso = QStringLiteral("ATENÇÃO! Animal REGISTRADO SEM ETIQUETA na sequência %1: "
                                                 "imprima a etiqueta pela Segunda Via.")
                                      .arg(r.sequenciaAbate);
            QString tecnica =
                QStringLiteral("Mensagem Técnica: ") + texto + QStringLiteral(" / ") + textoDaFalha(remocao);
            try {
                operacaoTela.atalhoAcionado = kProximoAnimal;
                AtivaCampo();
                LimpaRFID();
            } catch (const std::exception& proximo) {
                tecnica += QStringLiteral(" / ") + textoDaFalha(proximo);
            }
            e_.mensagens.escreve(aviso, true);
            e_.mensagens.escreveTecnica(tecnica, true, 9);
            return;
        }
        // The id is cleared after removal, so the next confirmation records the animal anew.
        r.idRegistroAbate = QVariant();
        e_.mensagens.escreveTecnica(QStringLiteral("Mensagem Técnica: ") + texto +
                                        QStringLiteral(" — Animal NÃO registrado: confirme novamente."),
                                    true, 9);
        return;
    }
    try {
        // A failed leather label keeps the record, and the failure is reported after moving to the
        // next animal.
        etiquetas_->ImprimeEtiquetaCouro();
    } catch (const std::exception& erro) {
        // The record stays: the leather label is reprinted with "Segunda Via".
        falhaCouro = textoDaFalha(erro);
    }
    // Moves to the next animal before the messages, because kProximoAnimal rewrites the message
    // line.
    operacaoTela.atalhoAcionado = kProximoAnimal;
    AtivaCampo();
    LimpaRFID();
    // The service answered refusing the correlation: the animal stays recorded, the operator
    // learns why the service will not show it.
    const QString avisoEcoTrace =
        recusaEcoTrace.isEmpty() ? QString() : QStringLiteral("O EcoTrace recusou o correlacionamento: ") + recusaEcoTrace;
    // With a leather-label failure, the warning goes only to the technical line, so the lot's
    // state stays on the message line.
    if (falhaCouro.isEmpty()) {
        if (avisoEcoTrace.isEmpty())
            e_.mensagens.escreve(QStringLiteral("CONFIRMADO!"));
        else
            e_.mensagens.escreve(QStringLiteral("CONFIRMADO! ") + avisoEcoTrace, true);
    } else {
        // The lot's state (closed, next tag awaited) keeps the message line.
        e_.mensagens.escreveTecnica(QStringLiteral("Mensagem Técnica: ") + falhaCouro +
                                        QStringLiteral(" — Animal registrado; reimprima a etiqueta do couro.") +
                                        (avisoEcoTrace.isEmpty() ? QString() : QLatin1Char(' ') + avisoEcoTrace),
                                    true, 9);
    }
}

// ---------------------------------------------------------------------------------------------
// Reprints and printers

void PontoControleRastreabilidade1::mostraPainelSequencia() {
    const PainelSequencia& painel = etiquetas_->painelSequencia;
    e_.painelSequenciaVisivel = painel.visivel;
    // Zero or negative values show as an empty text. The panel takes the focus when the helper
    // asks for it.
    e_.painelSequenciaTexto = painel.valor > 0 ? QString::number(painel.valor) : QString();
    if (painel.visivel && painel.foco)
        e_.campoAtivo = CampoPonto1::SequenciaSegundaVia;
}

void PontoControleRastreabilidade1::enterNaJanela() {
    if (!etiquetas_)
        return;
    // Text that is not a number is read as 0 by toLongLong.
    etiquetas_->TeclaEnterSequencia(e_.painelSequenciaTexto.trimmed().toLongLong());
    mostraPainelSequencia();
}

void PontoControleRastreabilidade1::segundaVia() {
    etiquetas_->B_SegundaViaClick();
    mostraPainelSequencia();
}

// Reprints through the label helper; etiquetas_ must exist, so abre must have run.
void PontoControleRastreabilidade1::ultimaEtiqueta() { etiquetas_->B_UltimaEtiquetaClick(); }

void PontoControleRastreabilidade1::impressora() {
    etiquetas_->B_ImpressoraClick();
    // The printer may have changed, so the status line is rebuilt.
    atualizaLinhaEstado();
}

void PontoControleRastreabilidade1::atualizaLinhaEstado() {
    // Before abre creates etiquetas_, the printer part is empty.
    e_.linhaEstado = QStringLiteral("Estação: %1    Impressora: %2")
                         .arg(Parametros.estacao, etiquetas_ ? etiquetas_->portaImpressora() : QString());
}

// Loads a GRF through the label helper; it needs abre to have run.
void PontoControleRastreabilidade1::carregarGrf() { etiquetas_->B_CarregarGRFClick(); }
