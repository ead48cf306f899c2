/*
 * Runs the weighing variant of the final classification station. abre must run first: it loads the
 * parameters, printer ports, the last classified badge and the peripheral settings, opens a serial
 * reader when the station has one, and only at its end sets configurado_, so B_GravaClick does
 * nothing before then. Badges arrive as serial packets (queued through fila()), keyboard-wedge
 * bursts or typed text, and all of them reach le. le keeps the found record in registro_ until
 * B_GravaClick saves it with the pending occurrences and prints its labels. vCracha_ and vBanda_
 * outlive the save and are what "Última Etiqueta" reprints.
 */
#include "classification/classificacao_final_pesagem.h"

#include "classification/campos_classificacao.h"
#include "classification/consultas_classificacao.h"
#include "classification/dialogos_classificacao.h"
#include "classification/etiquetas_classificacao.h"
#include "classification/som_ok.h"
#include "devices/codigos_campo.h"
#include "devices/configuracao_dispositivos.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/rotinas_banco.h"

namespace {
using namespace CodigoCampo;
using namespace CamposClassificacao;

// Shown both when a read and when a save finds no weighed record for the badge.
const QString kInexistente = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

// The message dialog waiting for OK.
void mensagemEspera(const QString& texto) {
    // Goes through the global dialogos(), not the dialogos_ member.
    PedidoMensagem p;
    p.texto = texto;
    dialogos().mensagem(p);
}
}  // namespace

ClassificacaoFinalPesagem::ClassificacaoFinalPesagem(DialogosClassificacao& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

ClassificacaoFinalPesagem::~ClassificacaoFinalPesagem() = default;

void ClassificacaoFinalPesagem::abre() {
    leitorTeclado().limpa();
    // The server's date, not the workstation's, since the parameters, the query and the printers
    // below all key on it.
    e_.dataAbate = DataHoraServidor().date();
    tipoSequencia_ = BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).toString();
    const int empresa = RetornaEmpresa().toInt();
    p_ = CarregaParametrosClassificacao(empresa, e_.dataAbate);
    e_.estacao = NomeEstacaoTrabalho();
    if (const auto estacao = ImpressorasDaEstacao(empresa, e_.estacao)) {
        e_.porta1 = estacao->porta1;
        e_.porta2 = estacao->porta2;
        if (e_.porta1.isEmpty()) {
            PedidoMensagem pedido;
            pedido.texto = QStringLiteral("Selecione a porta da Impressora") + QString(17, QLatin1Char(' '));
            pedido.pedePorta = true;
            pedido.aposPesagem = true;
            const RespostaMensagem r = dialogos().mensagem(pedido);
            // The chosen port is kept and stored only when the dialog is confirmed with a
            // non-blank port; otherwise porta1 stays empty.
            if (r.confirmado && !r.porta.trimmed().isEmpty()) {
                e_.porta1 = r.porta.trimmed();
                GravaPortaImpressora1(estacao->idParametroBalanca, e_.porta1);
            }
        }
    } else {
        ExibeMensagem(QStringLiteral("Estação de trabalho não cadastrada."));
    }
    // The last badge classified by a user on the date: what "Última Etiqueta" prints at first.
    Consulta ultima(QStringLiteral(
        "SELECT velta_pec.parte_cracha(cracha) || '/' || sequencia_abate AS cracha\n"
        "  FROM velta_pec.registro_abate\n"
        " WHERE data_abate = :data AND data_classificacao IS NOT NULL AND usuario_classificacao IS NOT NULL\n"
        "   AND (CAST(:tipo AS varchar) <> 'E' OR codigo_empresa = :empresa)\n"
        " ORDER BY sequencia_abate DESC LIMIT 1"));
    // The date column is compared with the slaughter date at midnight.
    ultima.param(QStringLiteral("data"), QDateTime(e_.dataAbate, QTime(0, 0)))
        .param(QStringLiteral("tipo"), tipoSequencia_)
        .param(QStringLiteral("empresa"), empresa);
    // With no row vCracha_ stays empty, and b_UltimaEtiquetaClick then does nothing.
    vCracha_ = ultima.abrePrimeira() ? ultima.texto(QStringLiteral("cracha")) : QString();

    periferico_ = CarregaParametrizacaoPeriferico(empresa, e_.estacao);
    e_.configurarHabilitado = periferico_.TerminalSemPortaSerial != 1;
    // A serial reader is made only for reader type "S" on a terminal with a serial port; otherwise
    // leitor_ stays null, and fecha and configuraLeitor skip it.
    if (periferico_.TerminalSemPortaSerial != 1 && periferico_.TipoLeitor == QLatin1String("S")) {
        leitor_ = new LeitorSerial(this);
        // The packet terminator must be set before the port opens: each packet ends at CR LF.
        leitor_->defineAntesDeAbrir([](LeitorSerial& l) { l.pacote().defineFim(QByteArrayLiteral("\r\n")); });
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& t) {
            pacoteLeitor(t);
            emit estadoMudou();
        });
        AbreLeitorSerial(leitor_, periferico_);
    }
    e_.leitorAtivo = leitor_ && leitor_->aberta();
    ConfiguraCampoCracha();
    e_.painelOcorrencias = p_.utilizaApontamentoOcorrencia == 1;
    if (e_.painelOcorrencias) {
        ocorrencias_.modoExclusao(false);
        e_.ocorrencias = ListaOcorrencias();
        // The first occurrence row is preselected so the add button has a value without a choice.
        if (!e_.ocorrencias.isEmpty())
            e_.ocorrencia = e_.ocorrencias.first().id;
    }
    atualizaListas();
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    // The first printing is recorded by the save, after the labels came out.
    impressao_.ExecRegistraImpressao = false;
    configurado_ = true;
}

void ClassificacaoFinalPesagem::fecha() {
    if (leitor_)
        FechaPortaSerial(leitor_);
}

void ClassificacaoFinalPesagem::atualizaListas() {
    e_.classificadas = CarcacasPesadasClassificadas(e_.dataAbate, p_.defaultCompany);
}

// Derives the badge box from the peripheral and manual mode. Examples: reader "S" on a serial
// terminal, not manual, gives a read-only box that the timer leaves alone. Reader "L" blocks
// pasting and lets the timer empty the box. A serial-less terminal outside manual mode puts the
// notice text in the box itself. Every call also empties the box and sends the focus to it.
void ClassificacaoFinalPesagem::ConfiguraCampoCracha() {
    e_.semPortaSerial = periferico_.TerminalSemPortaSerial == 1 && !e_.manual;
    e_.crachaSomenteLeitura = !e_.manual && periferico_.TipoLeitor == QLatin1String("S") &&
                              periferico_.TerminalSemPortaSerial != 1;
    e_.bloqueiaColar = periferico_.TipoLeitor == QLatin1String("L");
    e_.limpezaLeitor = !e_.manual && periferico_.TipoLeitor != QLatin1String("S");
    e_.cracha = e_.semPortaSerial ? QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual.")
                                  : QString();
    e_.focoCampo = 0;
}

// ---------------------------------------------------------------------------------------------
// Keys and commands

void ClassificacaoFinalPesagem::teclaFuncao(int codigo) {
    // Messages are cleared on every function key, even an unhandled one.
    e_.mensagens.limpa();
    switch (codigo) {
    case F2: alternaManual(); break;
    case F9: B_GravaClick(); break;
    case F3: e_.focoCampo = 0; break;
    default: break;
    }
}

void ClassificacaoFinalPesagem::alternaManual() {
    e_.manual = !e_.manual;
    // Only turning manual mode on may ask for a password (when solicitaSenhaClassFinal is 1); a
    // refusal reverts the flag. Turning it off never asks.
    if (e_.manual && !AutorizaDigitacaoManual(p_.solicitaSenhaClassFinal == 1))
        e_.manual = false;
    ConfiguraCampoCracha();
}

void ClassificacaoFinalPesagem::alternaImpressaoAutomatica() {
    e_.impressaoAutomatica = !e_.impressaoAutomatica;
    // Recomputing the badge box here also empties whatever badge was typed.
    ConfiguraCampoCracha();
}

void ClassificacaoFinalPesagem::configuraLeitor() {
    if (leitor_)
        ConfiguraLeitorSerial(leitor_);
    e_.leitorAtivo = leitor_ && leitor_->aberta();
}

void ClassificacaoFinalPesagem::mudaPortas(const QString& porta1, const QString& porta2) {
    e_.porta1 = porta1.trimmed();
    e_.porta2 = porta2.trimmed();
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    // Set again after reconfiguring, as in abre, so the save records the first printing itself.
    impressao_.ExecRegistraImpressao = false;
}

void ClassificacaoFinalPesagem::alteraDataAbate() {
    const auto lido = dialogos_.pedeTexto(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    if (!lido || lido->trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(lido->trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Text that does not parse as dd/MM/yyyy falls back to the server's current date rather than
    // being rejected.
    e_.dataAbate = data.isValid() ? data : DataHoraServidor().date();
    // The printers are configured with the date, so they are set up again for the new one.
    mudaPortas(e_.porta1, e_.porta2);
    atualizaListas();
}

void ClassificacaoFinalPesagem::codigoLido(const QString& codigo) {
    const QString t = codigo.trimmed();
    // Commands start with X in any case: "xalts" becomes "XALTS".
    if (t.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)) {
        ExecutaComandoCodigoBarras(t.toUpper());
        return;
    }
    e_.cracha = t;
    LeCrachaDigitado();
}

void ClassificacaoFinalPesagem::ExecutaComandoCodigoBarras(const QString& comando) {
    const QString t = comando.trimmed().toUpper();
    // The command is read after the X: "XALTU" gives quatro "ALTU", and "XF9" gives dois "F9".
    // Four-letter commands are tried first, and F3 only after the occurrence commands.
    const QString quatro = t.mid(1, 4);
    const QString dois = t.mid(1, 2);
    if (quatro == QLatin1String("ALTS")) {
        e_.fechar = true;
        return;
    }
    if (quatro == QLatin1String("ALTC"))
        return configuraLeitor();
    if (quatro == QLatin1String("ALTU"))
        return b_UltimaEtiquetaClick();
    if (quatro == QLatin1String("ALTV")) {
        // With no second-copy handler set, the command is ignored.
        if (abreSegundaVia)
            abreSegundaVia();
        return;
    }
    if (dois == QLatin1String("F2"))
        return alternaManual();
    if (dois == QLatin1String("F4"))
        return alternaImpressaoAutomatica();
    if (dois == QLatin1String("F9"))
        return B_GravaClick();
    const ComandoOcorrencia oc = interpretaComandoOcorrencia(t);
    if (oc.tipo != ComandoOcorrencia::Nenhum) {
        // When the occurrence panel is off, occurrence commands are dropped silently, not treated
        // as other commands.
        if (!e_.painelOcorrencias)
            return;
        switch (oc.tipo) {
        case ComandoOcorrencia::EntraExclusao:
        case ComandoOcorrencia::SaiExclusao:
            ocorrencias_.modoExclusao(oc.tipo == ComandoOcorrencia::EntraExclusao);
            e_.modoExclusaoOcorrencia = ocorrencias_.modoExclusao();
            return;
        case ComandoOcorrencia::Banda:
            bandaOcorrencia(oc.valor);
            e_.focoCampo = kBandaOcorrencia;
            return;
        default:
            break;
        }
        // The command value is matched as text against each row's code; the first match is chosen
        // and added at once.
        for (const OpcaoLista& o : e_.ocorrencias)
            if (o.codigo.toString() == oc.valor) {
                e_.ocorrencia = o.id;
                btnAdicionarOcorrenciaClick();
                return;
            }
        dialogos().aviso(QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."));
        return;
    }
    if (dois == QLatin1String("F3"))
        e_.focoCampo = 0;
}

// ---------------------------------------------------------------------------------------------
// Occurrences

void ClassificacaoFinalPesagem::escolheOcorrencia(const QVariant& id) {
    e_.ocorrencia = id;
}

void ClassificacaoFinalPesagem::bandaOcorrencia(const QString& banda) {
    e_.bandaOcorrencia = banda.trimmed();
}

void ClassificacaoFinalPesagem::btnAdicionarOcorrenciaClick() {
    // A null id means no occurrence is chosen, so nothing is added.
    if (e_.ocorrencia.isNull())
        return;
    QString codigo;
    // The code comes from the last row with the chosen id, and is empty when no row has it.
    for (const OpcaoLista& o : e_.ocorrencias)
        if (o.id == e_.ocorrencia)
            codigo = o.codigo.toString();
    // adiciona returns refusal text when it refuses; the pending list is refreshed in either case.
    if (const auto recusa = ocorrencias_.adiciona(e_.ocorrencia.toInt(), codigo, e_.bandaOcorrencia))
        dialogos().erro(*recusa);
    e_.pendentes = ocorrencias_.linhas();
    e_.modoExclusaoOcorrencia = ocorrencias_.modoExclusao();
    e_.focoCampo = 0;
}

void ClassificacaoFinalPesagem::btnExcluirOcorrenciaClick(int indice) {
    ocorrencias_.remove(indice);
    e_.pendentes = ocorrencias_.linhas();
}

// ---------------------------------------------------------------------------------------------
// Reading and saving

void ClassificacaoFinalPesagem::crachaLimpoPeloLeitor() {
    // The keyboard-wedge timer empties the box only while no record is read, so a badge waiting
    // for F9 stays visible.
    if (!registro_)
        e_.cracha.clear();
}

void ClassificacaoFinalPesagem::textoCracha(const QString& texto) {
    e_.cracha = texto;
}

void ClassificacaoFinalPesagem::limpaRegistro() {
    registro_.reset();
    e_.loteNumero.clear();
    e_.loteSequencia.clear();
    e_.sequenciaAbate.clear();
}

void ClassificacaoFinalPesagem::pacoteLeitor(const QString& texto) {
    // Serial packets are ignored while the focus is on another control, for example the occurrence
    // band after a band command.
    fila().executa([this, texto] {
        const QString t = texto.trimmed();
        if (t.isEmpty() || e_.focoCampo != 0)
            return;
        e_.cracha = t;
        le(t, true);
    });
}

void ClassificacaoFinalPesagem::LeCrachaDigitado() {
    // On a serial-less terminal the box holds the notice text, so typed reads count only in manual
    // mode.
    if (periferico_.TerminalSemPortaSerial == 1 && !e_.manual)
        return;
    le(e_.cracha.trimmed(), false);
    e_.focoCampo = 0;
}

// A read: the record of the badge, the sequence question, then the save with automatic printing.
// From the serial reader the save runs also after a refused sequence (and then finds no record).
void ClassificacaoFinalPesagem::le(const QString& cracha, bool salvaMesmoRecusado) {
    if (cracha.isEmpty())
        return;
    e_.cracha = cracha;
    registro_ = RegistroDoCrachaPesagem(cracha, e_.dataAbate, p_.defaultCompany);
    if (!registro_) {
        limpaRegistro();
        mensagemEspera(kInexistente);
        e_.focoCampo = 0;
        return;
    }
    e_.loteNumero = registro_->numeroLote;
    e_.loteSequencia = registro_->sequenciaLote;
    e_.sequenciaAbate = QString::number(registro_->sequenciaAbate);
    // When automatic printing is off, an accepted record stays in registro_ until F9 saves it.
    const bool aceita = VerificaSequenciaImpressao(registro_->sequenciaAbate);
    if (!aceita) {
        limpaRegistro();
        e_.cracha.clear();
    }
    if (e_.impressaoAutomatica && (aceita || salvaMesmoRecusado))
        B_GravaClick();
}

// Compares the badge's sequence s with the last printed one, l. For l = 100: s = 99 warns of a
// later one printed, s = 100 of itself printed, s = 101 passes without a question, and s = 103
// warns of an earlier one not printed. Otherwise the operator's answer decides.
bool ClassificacaoFinalPesagem::VerificaSequenciaImpressao(qint64 s) {
    const qint64 l = UltimaSequenciaImpressa(e_.dataAbate, p_.defaultCompany, tipoSequencia_);
    QString pergunta;
    if (s < l)
        pergunta = QStringLiteral("Existe a sequência %1 posterior já impressa.").arg(l);
    else if (s == l)
        pergunta = QStringLiteral("A sequência %1 já foi impressa.").arg(s);
    else if (s > l + 1)
        pergunta = QStringLiteral("Existe sequência anterior a %1 não impressa.").arg(s);
    e_.focoCampo = 0;
    if (pergunta.isEmpty())
        return true;
    return dialogos().perguntaAviso(pergunta + QStringLiteral("\rDeseja realmente continuar?"), 14, false);
}

void ClassificacaoFinalPesagem::B_GravaClick() {
    if (!configurado_)
        return;
    // A record already read is used as it is; otherwise, as with F9 on a typed badge, the box text
    // is looked up now.
    const QString texto = e_.cracha.trimmed();
    if (!registro_) {
        registro_ = RegistroDoCrachaPesagem(texto, e_.dataAbate, p_.defaultCompany);
        if (!registro_) {
            limpaRegistro();
            mensagemEspera(kInexistente);
            e_.focoCampo = 0;
            return;
        }
    }
    // vCracha_ becomes badge/sequence, for example "…/57" for sequence 57. The band is the 13th
    // character of the badge, and is empty for shorter badges.
    vCracha_ = texto + QLatin1Char('/') + QString::number(registro_->sequenciaAbate);
    vBanda_ = texto.size() >= 13 ? texto.mid(12, 1) : QString();

    PedidoGravacaoPesagem pedido;
    pedido.idRegistroAbate = registro_->idRegistroAbate;
    pedido.empresa = p_.defaultCompany;
    pedido.estacao = e_.estacao;
    pedido.informaGeneroPrimeiroPonto = p_.informaGeneroPrimeiroPonto;
    // Occurrences are sent only when the panel is in use.
    pedido.ocorrencias = e_.painelOcorrencias ? ocorrencias_.linhas() : QVector<OcorrenciaPendente>{};
    ResultadoGravacaoPesagem r;
    try {
        r = GravaClassificacaoPesagem(pedido);
    } catch (const std::exception& erro) {
        // A failed save drops the read record and prints nothing.
        ExibeMensagem(QStringLiteral("Problemas ao salvar dados.\r") + QString::fromUtf8(erro.what()));
        limpaRegistro();
        e_.focoCampo = 0;
        return;
    }
    instrucoes_ = r.instrucoes;
    if (!r.gravou) {
        // No weighing left: the record stays read, so that a weighing arriving can still be taken.
        mensagemEspera(r.recusa);
        e_.focoCampo = 0;
        return;
    }
    // Copied before limpaRegistro resets registro_.
    const qint64 id = registro_->idRegistroAbate;
    const qint64 sequencia = registro_->sequenciaAbate;
    // Pending occurrences are cleared only after a successful save.
    ocorrencias_.limpa();
    e_.pendentes.clear();
    limpaRegistro();
    atualizaListas();

    // If the layout check fails the carcass stays saved but is neither printed nor marked.
    if (verificaLayout()) {
        try {
            impressao_.imprimirEtiquetas(nullptr, vBanda_, QString(), 0, false, vCracha_);
            // Marked as printed only if imprimirEtiquetas did not throw.
            MarcaEtiquetaImpressa(id);
            e_.mensagens.escreve(QStringLiteral("Sequência %1 classificada.").arg(sequencia));
        } catch (const std::exception& erro) {
            // The carcass stays saved and unprinted: its labels can be printed again.
            e_.mensagens.escreve(QString::fromUtf8(erro.what()), true);
            ExibeMensagem(QString::fromUtf8(erro.what()));
        }
    }
    // Manual mode that needed a password ends after each save, so every manual badge is authorized
    // again.
    if (e_.manual && p_.solicitaSenhaClassFinal == 1) {
        e_.manual = false;
        ConfiguraCampoCracha();
    }
    e_.cracha.clear();
    e_.focoCampo = 0;
    // Played on every successful save, even when printing was skipped or failed.
    SomOk::toca();
}

bool ClassificacaoFinalPesagem::verificaLayout() {
    // Two refusals: no layout is set, or the layout is set but inactive (layoutAtivo 0).
    if (p_.layoutEtiquetaClassificacao.isNull()) {
        dialogos().aviso(QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa "
                                        "no programa \"Parâmetros Compra de Gado\" !"));
        return false;
    }
    if (p_.layoutAtivo != 0)
        return true;
    dialogos().aviso(QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, encontrasse "
                                    "\"Inativo\", alterar o Layout no cadastro de Parâmetros de Compra Gado!")
                         .arg(p_.layoutEtiquetaClassificacao.toLongLong()));
    return false;
}

// ---------------------------------------------------------------------------------------------
// Labels on demand

void ClassificacaoFinalPesagem::b_UltimaEtiquetaClick() {
    if (vCracha_.isEmpty())
        return;
    QString porta;
    // With simultaneous printing the operator picks one of the two ports and may cancel; otherwise
    // the port is passed empty.
    if (impressao_.ImpressaoSimultanea) {
        const auto escolhida = dialogos_.escolhePorta({e_.porta1, e_.porta2});
        if (!escolhida)
            return;
        porta = *escolhida;
    }
    if (!verificaLayout())
        return;
    try {
        impressao_.imprimirEtiquetas(nullptr, vBanda_, porta, 0, true, vCracha_);
    } catch (const std::exception& erro) {
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

// The band argument is ignored: a second copy always prints band "AB", and this call turns on
// recording of the printing.
void ClassificacaoFinalPesagem::SegundaVia(const QString& codigoBarras, const QString& porta, const QString&) {
    if (!verificaLayout())
        return;
    impressao_.ExecRegistraImpressao = true;
    try {
        impressao_.imprimirEtiquetas(nullptr, QStringLiteral("AB"), porta, 1, false, codigoBarras);
    } catch (const std::exception& erro) {
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

bool ClassificacaoFinalPesagem::segundaViaDoCracha(const QString& texto, const QString& porta) {
    const QString t = texto.trimmed();
    // Only an empty text keeps the dialog open; any lookup, found or not, closes it.
    if (t.isEmpty())
        return false;
    mudaPortas(e_.porta1, e_.porta2);
    // Only the first four characters are looked up: "1234XYZ" searches "1234".
    const QVariant cracha = CrachaClassificadoDoDia(t.left(4), e_.dataAbate, p_.defaultCompany);
    if (cracha.isNull()) {
        dialogos().erro(QStringLiteral("Cracha não encontrado!"));
        return true;
    }
    SegundaVia(cracha.toString(), porta, QString());
    return true;
}

QStringList ClassificacaoFinalPesagem::portasSimultaneas() const {
    // Without simultaneous printing the label dialogs get no port list.
    if (!impressao_.ImpressaoSimultanea)
        return {};
    return {e_.porta1, e_.porta2};
}
