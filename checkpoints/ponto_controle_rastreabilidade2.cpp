/*
 * Drives the second checkpoint's screen state. abre loads the date, parameters and optional serial
 * reader, then walks records one at a time: LimpaRegistro, CarregaProximaSequencia and
 * exibeRegistro fill RegistroAbate and the screen state e_. Keys, typing, scans and reader packets
 * reach teclaFuncao or ProcessaCodigoLido. These set atalhoAcionado_ and call AtivaCampo, which
 * enables one field according to that code. btnConfirmaClick checks badge, sex and age in that
 * order, writes through gravaEImprime, and loads the next record with kCarrega. The flags
 * achouProxSequencia_ and leuCracha_ control the confirm button, the highlights and what each
 * input may do.
 */
#include "checkpoints/ponto_controle_rastreabilidade2.h"

#include "checkpoints/data_digitada.h"
#include "checkpoints/etiqueta_largura_fixa.h"
#include "checkpoints/janela_cronologia.h"
#include "checkpoints/ponto1_consultas_animal.h"
#include "checkpoints/ponto1_etiquetas.h"
#include "checkpoints/ponto1_listas.h"
#include "checkpoints/ponto1_parametros.h"
#include "checkpoints/ponto2_consultas.h"
#include "checkpoints/ponto_controle_rastreabilidade1.h"
#include "devices/codigos_campo.h"
#include "devices/comando_leitor.h"
#include "devices/configuracao_dispositivos.h"
#include "devices/etiqueta_zpl.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"


namespace {
// These are the codes AtivaCampo switches on. kSai matches no case there, so setting it only
// refreshes the confirm button and the highlights.
constexpr int kCarrega = CodigoCampo::ProximoAnimal;
constexpr int kSai = CodigoCampo::SomenteAtualiza;
constexpr int kCracha = CodigoCampo::F4;
constexpr int kSexo = CodigoCampo::F5;
constexpr int kIdade = CodigoCampo::F6;
constexpr int kConfirma = CodigoCampo::F12;

const QString kEsgotaram = QStringLiteral("As \"SEQUÊNCIAS DE ABATE\" sem crachá ESGOTARAM!");
const QString kLerCracha = QStringLiteral("É necessário LER O CRACHÁ antes !");
const QString kAguardaCracha = QStringLiteral("Aguardando Leitura do CRACHÁ!");

// A null value is shown as an empty string.
QString texto(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}
}  // namespace

PontoControleRastreabilidade2::PontoControleRastreabilidade2(DialogosPonto1& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

PontoControleRastreabilidade2::~PontoControleRastreabilidade2() = default;

// ---------------------------------------------------------------------------------------------
// Showing and closing

void PontoControleRastreabilidade2::abre() {
    leitorTeclado().limpa();
    // The walk starts on the server's date, not the workstation's.
    e_.dataAbate = DataHoraServidor().date();
    Parametros = CarregaParametrosPonto2(RetornaEmpresa().toInt());
    portaImpressora_ = Parametros.portaImpressora;
    // Under a method other than badge, the badge field is labelled "Etiqueta" and shows no
    // shortcut. The window's mostraLoteECracha reads both values.
    if (!Parametros.metodoCracha()) {
        e_.rotuloCracha = QStringLiteral("Etiqueta");
        e_.atalhoCracha.clear();
    }
    // If the age legend cannot be loaded, the list is left empty and opening goes on.
    try {
        e_.legendaIdades = LegendaIdades();
    } catch (const std::exception&) {
        e_.legendaIdades.clear();
    }
    // Starting at kCarrega makes AtivaCampo clear the record and load the first sequence of the
    // date.
    atalhoAcionado_ = kCarrega;
    AtivaCampo();

    parametroPeriferico_ = CarregaParametrizacaoPeriferico(Parametros.defaultCompany, NomeEstacaoTrabalho());
    // A serial reader is created only when the terminal has a serial port (TerminalSemPortaSerial
    // 0) and the reader type is "S". Otherwise leitor_ stays null.
    if (parametroPeriferico_.TerminalSemPortaSerial == 0 &&
        parametroPeriferico_.TipoLeitor == QLatin1String("S")) {
        leitor_ = new LeitorSerial(this);
        // A packet arrives outside any window call, so estadoMudou is emitted for the window to
        // redraw.
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& texto) {
            pacoteLeitor(texto);
            emit estadoMudou();
        });
        AbreLeitorSerial(leitor_, parametroPeriferico_);
    }
    // This is false both when no reader was created and when its port failed to open.
    e_.leitorAtivo = leitor_ && leitor_->aberta();
}

void PontoControleRastreabilidade2::fecha() {
    if (leitor_)
        FechaPortaSerial(leitor_);
}

// ---------------------------------------------------------------------------------------------
// The record walk

void PontoControleRastreabilidade2::LimpaRegistro() {
    // The destination, the tag and the band limits stay until the next record replaces them.
    TRegistroAbatePonto2& r = RegistroAbate;
    // A default record is filled with the kept fields. The age band id and code are dropped while
    // its limits stay.
    TRegistroAbatePonto2 limpo;
    limpo.destino = r.destino;
    limpo.numeroBrinco = r.numeroBrinco;
    limpo.idade.faixaInicial = r.idade.faixaInicial;
    limpo.idade.faixaFinal = r.idade.faixaFinal;
    r = limpo;
    // Clearing both flags disables confirm until a record is loaded again.
    achouProxSequencia_ = false;
    leuCracha_ = false;
}

void PontoControleRastreabilidade2::CarregaProximaSequencia() {
    // Asks for the next record of the date and company still without a badge. No value means every
    // lot is done.
    const auto proximo = ProximoRegistroSemCracha(e_.dataAbate, Parametros.defaultCompany);
    achouProxSequencia_ = proximo.has_value();
    if (proximo) {
        RegistroAbate = *proximo;
        // The lot's tag codes are loaded here. podeAlterar later compares the record's tag with
        // them.
        SiglaRastreabilidade = CarregaSiglasRastreabilidade(RegistroAbate.idLoteAbate, SiglaRastreabilidade);
        // An animal without DIA takes the sex and age band of the one confirmed before it.
        if (RegistroAbate.idDIA.isNull()) {
            if (!RegistroAbateAntigo.sexo.isNull())
                RegistroAbate.sexo = RegistroAbateAntigo.sexo;
            if (!RegistroAbateAntigo.idade.idFaixa.isNull()) {
                // The new record's own anomaly flag is kept, so a band classified at the first
                // checkpoint stays locked even when the age comes from the previous animal.
                const bool anomalia = RegistroAbate.idade.existeAnomalia;
                RegistroAbate.idade = RegistroAbateAntigo.idade;
                RegistroAbate.idade.existeAnomalia = anomalia;
            }
        }
        // Without a badge read here the record is marked by its slaughter sequence, so that the
        // walk moves on once it is confirmed.
        if (!Parametros.metodoCracha())
            RegistroAbate.numeroCracha = crachaDaSequencia(RegistroAbate.sequenciaAbate);
    }
    // The screen is refreshed even when nothing was found, showing whatever record was left in
    // place.
    exibeRegistro();
    if (achouProxSequencia_)
        e_.mensagens.limpa();
    else
        e_.mensagens.escreve(QStringLiteral("LOTES ENCERRADOS!"), true);
}

void PontoControleRastreabilidade2::exibeRegistro() {
    const TRegistroAbatePonto2& r = RegistroAbate;
    e_.numeroLote = texto(r.numeroLoteAbate);
    e_.sequenciaLote = texto(r.sequenciaLote);
    // For example, a badge count of 3 and a lot count of 10 show as "3 - 10". Without a lot the
    // field is empty.
    e_.quantidade = r.idLoteAbate.isNull()
                        ? QString()
                        : QStringLiteral("%1 - %2").arg(r.quantidadeCbCrachaLote).arg(r.quantidadeCbLote);
    e_.procedencia = r.destino.siglaDestinoAbate;
    e_.seqAbate = texto(r.sequenciaAbate);
    // Under the badge method this always shows "?". The value read is put into e_.cracha by
    // ProcessaCodigoLido instead. ValidaDigitacao treats "?" as nothing typed.
    e_.cracha = Parametros.metodoCracha() || r.numeroCracha.isNull() ? QStringLiteral("?")
                                                                       : r.numeroCracha.toString();
    e_.sexo = texto(r.sexo);
    e_.idade = texto(r.idade.codigoFaixa);
    e_.raca = r.descricaoRaca;
}

// ---------------------------------------------------------------------------------------------
// The field state machine

void PontoControleRastreabilidade2::AtivaCampo() {
    // Every call first disables all fields and highlights. Each case then enables at most one
    // field.
    DesativaCampos();
    // Under the badge method, sex and age cannot be edited before a badge read. The lambda
    // redirects the state to the badge and tells the operator.
    auto semCracha = [this] {
        if (Parametros.metodoCracha() && !leuCracha_) {
            atalhoAcionado_ = kCracha;
            e_.mensagens.escreve(kLerCracha);
            return true;
        }
        return false;
    };
    switch (atalhoAcionado_) {
    case kCarrega:
        // The state is set to the badge before loading, so after loading the machine waits for the
        // badge.
        atalhoAcionado_ = kCracha;
        LimpaRegistro();
        CarregaProximaSequencia();
        if (achouProxSequencia_ && Parametros.metodoCracha())
            e_.mensagens.escreve(kAguardaCracha);
        break;
    case kCracha:
        // A badge key with no record loaded tries the load again before reporting that the lots
        // are closed.
        if (!achouProxSequencia_)
            CarregaProximaSequencia();
        if (!achouProxSequencia_) {
            e_.mensagens.escreve(QStringLiteral("LOTES ENCERRADOS!"), true);
        } else if (Parametros.metodoCracha()) {
            e_.mensagens.escreve(kAguardaCracha);
            e_.campoAtivo = kCracha;
        } else if (Parametros.metodoEtiqueta()) {
            e_.mensagens.escreve(QStringLiteral("A Etiqueta será impressa ao CONFIRMAR com F12!"));
        }
        break;
    case kSexo:
        if (semCracha())
            break;
        if (!podeAlterar(RegistroAbate.sexoExisteAnomalia,
                         QStringLiteral("SEXO CLASSIFICADO NO 1º PONTO!\rNão é permitido alterar aqui!")))
            break;
        e_.campoAtivo = kSexo;
        // Each press of the sex shortcut toggles the value. "F" becomes "M", and "M" or an empty
        // value becomes "F". AtribuiSexo then writes it to the record.
        e_.sexo = e_.sexo.trimmed() == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
        AtribuiSexo();
        break;
    case kIdade:
        if (semCracha())
            break;
        if (!podeAlterar(RegistroAbate.idade.existeAnomalia,
                         QStringLiteral("IDADE CLASSIFICADA NO 1º PONTO!\rNão é permitido alterar aqui!")))
            break;
        // Only the field is enabled here. The band is looked up when the field is left, on Enter,
        // or on the next key, through BuscaIdadeInformada.
        e_.campoAtivo = kIdade;
        break;
    default:
        break;
    }
    AtualizaBotaoConfirma();
    // kConfirma has no case, so after the button is refreshed the confirmation runs directly.
    if (atalhoAcionado_ == kConfirma)
        btnConfirmaClick();
}

// A field classified at the first checkpoint is changed here only for an animal read without
// tag (the lot's SB and SB-EX codes).
bool PontoControleRastreabilidade2::podeAlterar(bool existeAnomalia, const QString& recusa) {
    const QString& brinco = RegistroAbate.numeroBrinco;
    // The tag is compared with the lot's SB and SB_EX codes loaded in CarregaProximaSequencia.
    if (existeAnomalia && brinco != SiglaRastreabilidade.SB_EX && brinco != SiglaRastreabilidade.SB) {
        e_.mensagens.escreve(recusa);
        return false;
    }
    return true;
}

void PontoControleRastreabilidade2::DesativaCampos() {
    e_.campoAtivo = 0;
    e_.destacados.clear();
    // Only the red flag is reset. The message text stays, so a refusal written just before is
    // still shown.
    e_.mensagens.mensagemVermelha = false;
}

void PontoControleRastreabilidade2::DestacaAtalho() {
    e_.destacados.clear();
    switch (atalhoAcionado_) {
    case kCarrega:
    // kCarrega leads straight to waiting for the badge, so both highlight the badge panel.
    case kCracha: e_.destacados.insert(kCracha); break;
    case kSexo: e_.destacados.insert(kSexo); break;
    case kIdade: e_.destacados.insert(kIdade); break;
    case kConfirma: e_.destacados.insert(kConfirma); break;
    default:
        // Any other code, kSai among them, highlights confirm only when confirm is enabled.
        if (e_.confirmaHabilitado)
            e_.destacados.insert(kConfirma);
    }
    // Once a record is loaded and a badge read, confirm, sex and age are highlighted together with
    // the current shortcut.
    if (achouProxSequencia_ && leuCracha_)
        e_.destacados += QSet<int>{kConfirma, kSexo, kIdade};
}

void PontoControleRastreabilidade2::AtualizaBotaoConfirma() {
    // Under the label method, confirm is enabled as soon as a record is loaded. Under the badge
    // method, a read is also needed.
    e_.confirmaHabilitado = achouProxSequencia_ && (!Parametros.metodoCracha() || leuCracha_);
    DestacaAtalho();
}

// ---------------------------------------------------------------------------------------------
// Inputs

void PontoControleRastreabilidade2::teclaFuncao(int codigo) {
    // The active field is committed before the key acts. Pressing F4 again inside the badge field
    // only validates and refreshes.
    if (e_.campoAtivo == kCracha) {
        ValidaDigitacao();
        if (codigo == kCracha) {
            AtualizaBotaoConfirma();
            return;
        }
    } else if (e_.campoAtivo == kIdade) {
        BuscaIdadeInformada();
        // F6 pressed inside the age field closes it (kSai) instead of opening it again.
        if (codigo == kIdade)
            codigo = kSai;
    } else if (e_.campoAtivo == kSexo) {
        AtribuiSexo();
    }
    // The key becomes the state, and AtivaCampo carries it out.
    atalhoAcionado_ = codigo;
    AtivaCampo();
}

void PontoControleRastreabilidade2::enterNoCampo(int campo) {
    // Enter in the badge field validates it and keeps the state. In the other fields it commits
    // the value and closes the field through kSai.
    if (campo == kCracha) {
        ValidaDigitacao();
        AtualizaBotaoConfirma();
        return;
    }
    if (campo == kIdade)
        BuscaIdadeInformada();
    else if (campo == kSexo)
        AtribuiSexo();
    atalhoAcionado_ = kSai;
    AtivaCampo();
}

// Losing focus commits sex or age without moving the state. The badge is committed only by Enter
// or a key.
void PontoControleRastreabilidade2::saiuDoCampo(int campo) {
    if (campo == kSexo)
        AtribuiSexo();
    else if (campo == kIdade)
        BuscaIdadeInformada();
}

void PontoControleRastreabilidade2::textoDigitado(int campo, const QString& texto) {
    if (campo == kCracha) {
        e_.cracha = texto;
        // Any edit of the badge cancels an earlier read until it is validated again.
        leuCracha_ = false;
    } else if (campo == kSexo) {
        // Only the last character typed counts. For example, "mf" gives "F", and "x" gives an
        // empty value.
        const QString letra = texto.trimmed().right(1).toUpper();
        e_.sexo = letra == QLatin1String("F") || letra == QLatin1String("M") ? letra : QString();
    } else if (campo == kIdade) {
        e_.idade = semLetras(texto);
    }
}

void PontoControleRastreabilidade2::codigoLido(const QString& codigo) {
    ProcessaCodigoLido(codigo);
}

void PontoControleRastreabilidade2::pacoteLeitor(const QString& texto) {
    // The packet is handled through fila() instead of directly. The header says this queues it
    // behind a step already running.
    fila().executa([this, texto] { ProcessaCodigoLido(texto); });
}

void PontoControleRastreabilidade2::codigoBarrasManual() {
    // A cancelled dialog does nothing.
    if (const auto lido = pedeCodigoBarrasManual(dialogos_))
        ProcessaCodigoLido(*lido);
}

void PontoControleRastreabilidade2::alteraDataAbate() {
    const auto data = pedeDataAbate(dialogos_);
    // If the dialog is cancelled, nothing changes. If the date is invalid, the server date is
    // restored without reloading the walk.
    if (!data)
        return;
    if (!data->isValid()) {
        e_.dataAbate = DataHoraServidor().date();
        return;
    }
    e_.dataAbate = *data;
    // A valid date restarts the walk at its first record without a badge.
    LimpaRegistro();
    CarregaProximaSequencia();
    AtualizaBotaoConfirma();
}

void PontoControleRastreabilidade2::impressora() {
    QString porta = portaImpressora_;
    // The port changes only when the dialog is accepted with a non-blank value, and it is stored
    // trimmed.
    if (dialogos_.perguntasEtiquetas().escolhePorta(porta) && !porta.trimmed().isEmpty())
        portaImpressora_ = porta.trimmed();
}

void PontoControleRastreabilidade2::configuraLeitor() {
    if (leitor_)
        ConfiguraLeitorSerial(leitor_);
    // Reconfiguring may reopen or close the port, so the indicator is recomputed.
    e_.leitorAtivo = leitor_ && leitor_->aberta();
}

void PontoControleRastreabilidade2::ValidaDigitacao() {
    const QString cracha = e_.cracha.trimmed();
    // Acts only while waiting for the badge, with real text, and when no read has succeeded yet.
    // "?" is the placeholder set by exibeRegistro.
    if (atalhoAcionado_ != kCracha || cracha.isEmpty() || cracha == QLatin1String("?") || leuCracha_)
        return;
    ProcessaCodigoLido(cracha);
    // After a failed read, the badge field stays active so the operator can type again. The
    // refusal message written by ProcessaCracha stays visible.
    if (!leuCracha_) {
        DesativaCampos();
        atalhoAcionado_ = kCracha;
        e_.campoAtivo = kCracha;
        DestacaAtalho();
    }
}

void PontoControleRastreabilidade2::ProcessaCodigoLido(const QString& lido) {
    // All inputs come through here: scanner, serial packets, manual barcode and a typed badge.
    // Messages are cleared first, so only this code's outcome is shown.
    e_.mensagens.limpa();
    const QString codigo = lido.trimmed();
    const ComandoLeitor cmd = ComandoLeitor::interpreta(codigo);
    if (cmd.tipo == ComandoLeitor::Tipo::Confirma) {
        teclaFuncao(kConfirma);
        return;
    }
    // Of the shortcut commands, only badge, sex and age are taken. Any other shortcut command
    // falls through to the checks below.
    if (cmd.tipo == ComandoLeitor::Tipo::Atalho &&
        (cmd.atalho == kCracha || cmd.atalho == kSexo || cmd.atalho == kIdade)) {
        teclaFuncao(cmd.atalho);
        return;
    }
    if (cmd.tipo == ComandoLeitor::Tipo::Sexo) {
        // Here the anomaly flag alone refuses, before podeAlterar's tag exception is consulted.
        if (RegistroAbate.sexoExisteAnomalia) {
            e_.mensagens.escreve(QStringLiteral("SEXO CLASSIFICADO NO 1º PONTO!\rNão é permitido alterar aqui!"));
        } else {
            atalhoAcionado_ = kSexo;
            AtivaCampo();
            // The sex in the code replaces the toggled value only if AtivaCampo really enabled the
            // field. AtivaCampo may have redirected the state to the badge instead.
            if (!cmd.sexo.isEmpty() && e_.campoAtivo == kSexo)
                e_.sexo = cmd.sexo;
            AtribuiSexo();
        }
    } else if (cmd.tipo == ComandoLeitor::Tipo::Idade) {
        if (RegistroAbate.idade.existeAnomalia) {
            e_.mensagens.escreve(QStringLiteral("IDADE CLASSIFICADA NO 1º PONTO!\rNão é permitido alterar aqui!"));
        } else {
            atalhoAcionado_ = kIdade;
            AtivaCampo();
            // The age number is used only if the age field was really enabled.
            if (cmd.numero && e_.campoAtivo == kIdade)
                e_.idade = QString::number(*cmd.numero);
            BuscaIdadeInformada();
        }
    } else if (!codigo.isEmpty() && atalhoAcionado_ == kCracha) {
        e_.cracha = codigo;
        ProcessaCracha(codigo);
        if (leuCracha_) {
            e_.campoAtivo = 0;
            atalhoAcionado_ = kSexo;
        }
    }
    AtualizaBotaoConfirma();
}

void PontoControleRastreabilidade2::ProcessaCracha(const QString& cracha) {
    leuCracha_ = false;
    if (!achouProxSequencia_) {
        e_.mensagens.escreve(kEsgotaram);
    } else if (Parametros.metodoEtiqueta()) {
        atalhoAcionado_ = kSexo;
    } else if (CrachaJaLido(e_.dataAbate, Parametros.defaultCompany, cracha)) {
        RegistroAbate.numeroCracha = QVariant();
        e_.mensagens.escreve(QStringLiteral("Crachá já lido nesta data de abate (%1) !")
                                 .arg(e_.dataAbate.toString(QStringLiteral("dd/MM/yyyy"))),
                             e_.mensagens.mensagemVermelha);
    } else {
        leuCracha_ = true;
        RegistroAbate.numeroCracha = cracha;
    }
    AtualizaBotaoConfirma();
}

bool PontoControleRastreabilidade2::idadeResolvida() const {
    // Uses the same condition as the confirm button.
    return achouProxSequencia_ && (!Parametros.metodoCracha() || leuCracha_);
}

void PontoControleRastreabilidade2::BuscaIdadeInformada() {
    // A typed age is ignored until a record is loaded and, under the badge method, a badge read.
    if (!idadeResolvida())
        return;
    TIdadePonto2& idade = RegistroAbate.idade;
    const QString codigo = e_.idade.trimmed();
    // An empty code clears everything. An unknown code keeps the code but nulls the id and limits,
    // and a null id blocks confirmation.
    idade.codigoFaixa = codigo.isEmpty() ? QVariant() : QVariant(codigo);
    const auto faixa = FaixaIdadePorCodigo(codigo);
    idade.idFaixa = faixa ? faixa->idFaixa : QVariant();
    idade.faixaInicial = faixa ? faixa->mesesInicio : QVariant();
    idade.faixaFinal = faixa ? faixa->mesesFim : QVariant();
}

void PontoControleRastreabilidade2::AtribuiSexo() {
    const QString sexo = e_.sexo.trimmed();
    // A blank sex becomes null, which btnConfirmaClick refuses.
    RegistroAbate.sexo = sexo.isEmpty() ? QVariant() : QVariant(sexo);
}

// ---------------------------------------------------------------------------------------------
// Confirmation

void PontoControleRastreabilidade2::confirma() {
    btnConfirmaClick();
}

bool PontoControleRastreabilidade2::recusa(const QString& mensagem, int atalho) {
    // Points the state at the missing field and highlights it. The result is always false.
    e_.mensagens.escreve(mensagem);
    atalhoAcionado_ = atalho;
    DestacaAtalho();
    return false;
}

void PontoControleRastreabilidade2::btnConfirmaClick() {
    const TRegistroAbatePonto2& r = RegistroAbate;
    // The checks run in order: record, badge, sex, age. The first one that fails stops the
    // confirmation and points the state at its field.
    if (!achouProxSequencia_) {
        e_.mensagens.escreve(kEsgotaram);
        return;
    }
    const QString cracha = texto(r.numeroCracha).trimmed();
    // Under the label method the badge was filled from the sequence, so only the "?" and empty
    // checks apply.
    if ((Parametros.metodoCracha() && !leuCracha_) || cracha.isEmpty() || cracha == QLatin1String("?")) {
        recusa(QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!"), kCracha);
        return;
    }
    if (r.sexo.isNull()) {
        recusa(QStringLiteral("Informe o SEXO para poder CONFIRMAR!"), kSexo);
        return;
    }
    if (r.idade.idFaixa.isNull()) {
        recusa(QStringLiteral("Informe a IDADE para poder CONFIRMAR!"), kIdade);
        return;
    }
    gravaEImprime();
    // Runs after gravaEImprime whatever its outcome, and loads the next record.
    atalhoAcionado_ = kCarrega;
    // The write's message (for example "CONFIRMADO!") is kept because loading clears messages when
    // a next record exists. It is restored only in that case. When the lots end, "LOTES
    // ENCERRADOS!" stays.
    const LinhasMensagem mensagem = e_.mensagens;
    AtivaCampo();
    if (!mensagem.mensagem.isEmpty() && mensagem.mensagem != e_.mensagens.mensagem &&
        achouProxSequencia_)
        e_.mensagens = mensagem;
}

void PontoControleRastreabilidade2::gravaEImprime() {
    const TRegistroAbatePonto2& r = RegistroAbate;
    try {
        Transacao transacao;
        // A false result means another station identified the sequence first. The transaction is
        // undone and a red message names the sequence.
        if (!GravaRegistroPonto2(r)) {
            transacao.desfaz();
            e_.mensagens.escreve(QStringLiteral("A sequência %1 já foi identificada em outra estação!")
                                     .arg(texto(r.sequenciaAbate)),
                                 true);
            return;
        }
        const TDestinoCronologia& d = r.destino;
        // A chronology disqualification is written only when the parameter is "CRO", the
        // destination requires it (exigencia 1), a reason is set, the band's upper month limit is
        // outside the window with tolerance, and MotivoDesclassifica agrees.
        if (Parametros.ponto_desclass_cronologia == QLatin1String("CRO") && d.exigenciaCronologia == 1 &&
            !d.motivoDesclassCronologia.isEmpty() &&
            foraDaJanelaCronologia(r.idade.faixaFinal, d.mesMinimoCronologia, d.mesMaximoCronologia,
                                   Parametros.tolerancia_mes) &&
            MotivoDesclassifica(d.motivoDesclassCronologia, d.siglaDestinoAbate))
            GravaDesclassificacaoCronologia(r.idRegistroAbate, d.motivoDesclassCronologia);
        // The label is printed inside the transaction. A print failure throws before
        // transacao.confirma() is reached.
        if (Parametros.metodoEtiqueta())
            ImprimeEtiquetaIdentificacao();
        transacao.confirma();
        e_.mensagens.escreve(QStringLiteral("CONFIRMADO!"));
        // The confirmed record becomes the source of sex and age for following records without
        // DIA.
        RegistroAbateAntigo = RegistroAbate;
    } catch (const std::exception& e) {
        // Any failure of the write or print is shown as a warning, and "CONFIRMADO!" is not
        // written.
        dialogos().aviso(QStringLiteral("Problemas ao salvar dados.\r") + QString::fromUtf8(e.what()),
                         QStringLiteral(".:: Advertência ::."));
    }
}

// The fixed-width label of the record, or the template label when the layout is one; any failure
// raises, so that the record stays without badge.
void PontoControleRastreabilidade2::ImprimeEtiquetaIdentificacao() {
    const QVariant& layout = Parametros.idLayoutEtqIdentificaAbate;
    // Each refusal shows a warning and then throws, so the first failed check ends the print.
    auto recusa = [](const QString& texto) {
        dialogos().MostraAviso(texto, 15, false);
        throw ErroVelta(texto);
    };
    // A null layout and a layout 0 are both refused.
    if (layout.isNull() || layout.toLongLong() == 0)
        recusa(QStringLiteral("É necessário informar o layout a ser impresso no programa "
                              "\"Parâmetros Compra de Gado\" !"));
    // Refused when valeNumero matches layout_etiqueta_ativo against 0.
    if (valeNumero(Parametros.layout_etiqueta_ativo, 0))
        recusa(QStringLiteral("O Layout (%1) parametrizado nos Parâmetros de Compra Gado, encontrasse "
                              "\"Inativo\", alterar o Layout no cadastro de Parâmetros de Compra Gado!")
                   .arg(layout.toLongLong()));
    // The layout's SQL is read only among active layouts and is used only by the fixed-width path.
    const QString sql = BuscaValor(QStringLiteral("VELTA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                   QStringLiteral("ID_LAYOUT_EXP"), layout.toLongLong(),
                                   QStringLiteral("ATIVO = 1"))
                            .toString();
    // The record id and company are passed as doubles, and the slaughter date at midnight.
    const ParametrosEtiqueta parametros = {
        {QStringLiteral("ID_REGISTRO_ABATE"), RegistroAbate.idRegistroAbate.toDouble()},
        {QStringLiteral("CRACHA"), RegistroAbate.numeroCracha.toString()},
        {QStringLiteral("DATA_ABATE"), QDateTime(e_.dataAbate, QTime(0, 0))},
        {QStringLiteral("EMPRESA"), static_cast<double>(Parametros.defaultCompany)},
    };
    const int idLayout = static_cast<int>(layout.toLongLong());
    // When novo_layout matches 1, the ZPL template printer is used. Otherwise the fixed-width
    // printer runs the layout's SQL.
    const bool impressa = valeNumero(Parametros.novo_layout, 1)
                              ? ImprimirEtiquetaZPL(parametros, portaImpressora_, QString(), idLayout)
                              : imprimeLarguraFixa(sql, parametros, portaImpressora_, idLayout);
    // A false result raises an error that names the layout and the sequence.
    if (!impressa)
        throw ErroVelta(mensagemLayoutSemEtiqueta(
            idLayout, QStringLiteral("a sequência %1").arg(texto(RegistroAbate.sequenciaAbate))));
}
