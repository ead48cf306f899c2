/*
 * Runs the final classification station. abre loads station, printer and classification parameters
 * and the lists; badges then arrive from the serial reader (pacoteLeitor into
 * DataPacketLeitorPacket), as typed text (codigoLido into LeCrachaDigitado) or as command barcodes
 * starting with X (ExecutaComandoCodigoBarras). A good read opens the slaughter record, reloads
 * genders and applies the automatic quality. B_GravaClick then checks band and date, saves through
 * GravaClassificacao, sends EcoTrace data, prints labels and returns to waiting through
 * aposGravacao. B_GravaClick does nothing unless abre ran to its end.
 */
#include "classification/classificacao_final.h"

#include "classification/auditoria_leitura.h"
#include "classification/ecotrace_classificacao.h"
#include "classification/etiquetas_classificacao.h"
#include "classification/leitura_cracha.h"
#include "classification/som_ok.h"
#include "devices/codigos_campo.h"
#include "devices/configuracao_dispositivos.h"
#include "devices/leitor_serial.h"
#include "classification/campos_classificacao.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/rotinas_banco.h"

#include <QThread>

namespace {
using namespace CodigoCampo;
using namespace CamposClassificacao;

// The one message for every failed badge lookup, whether the badge does not exist or was already
// read.
const QString kInexistente = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
}  // namespace

ClassificacaoFinal::ClassificacaoFinal(DialogosClassificacao& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

ClassificacaoFinal::~ClassificacaoFinal() = default;

// ---------------------------------------------------------------------------------------------
// Showing and closing

void ClassificacaoFinal::abre() {
    leitorTeclado().limpa();
    // Band starts as AB; when bands are kept separate B_GravaClick refuses AB, so a read has to
    // set A or B first.
    banda_ = QStringLiteral("AB");
    codigoBarraUSB_.clear();
    e_.endereco.id = QVariant();
    ecotrace_ = EcoTraceClassificacaoAtivo();
    e_.dataAbate = DataHoraServidor().date();
    const int empresa = RetornaEmpresa().toInt();
    e_.estacao = NomeEstacaoTrabalho();
    periferico_ = CarregaParametrizacaoPeriferico(empresa, e_.estacao);
    e_.dif = periferico_.terminalDIF == 1;
    // Without this setting abre stops here: no reader, parameters, printers or lists are loaded
    // and configurado_ stays false, so every later save is ignored.
    if (BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).isNull()) {
        ExibeMensagem(QStringLiteral("Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas "
                                     "configurações globais do sistema"));
        return;
    }
    // A serial reader is made only for a terminal that has a serial port and reader type S; each
    // packet is handled and then estadoMudou is emitted so the window redraws.
    if (periferico_.TerminalSemPortaSerial == 0 && periferico_.TipoLeitor == QLatin1String("S")) {
        leitor_ = new LeitorSerial(this);
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& t) {
            pacoteLeitor(t);
            emit estadoMudou();
        });
        AbreLeitorSerial(leitor_, periferico_);
    }
    // False both when no reader was made and when its port did not open.
    e_.leitorAtivo = leitor_ && leitor_->aberta();
    ConfiguraCampoCracha();
    p_ = CarregaParametrosClassificacao(empresa, e_.dataAbate);
    e_.painelIdade = p_.painelIdade();
    e_.enderecoVisivel = p_.enderecoAqui();
    e_.generoAtivo = p_.generoAtivo();
    e_.painelOcorrencias = p_.utilizaApontamentoOcorrencia == 1;
    e_.listaClassificadas = p_.modoClassificacaoFinal == 0;
    e_.manterFoco = p_.manterFocoClassFinal != 0;
    // The lots panel shows only when the company's country code is exactly the one compared here,
    // after trimming.
    e_.painelLotes = BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toString().trimmed() ==
                     QLatin1String("5860");

    // A registered station with an empty first port asks for one; only a confirmed, non-blank
    // answer is trimmed, used and saved, so a cancel leaves porta1 empty for this session.
    if (const auto estacao = ImpressorasDaEstacao(empresa, e_.estacao)) {
        e_.porta1 = estacao->porta1;
        e_.porta2 = estacao->porta2;
        if (e_.porta1.isEmpty()) {
            PedidoMensagem pedido;
            pedido.texto = QStringLiteral("Selecione a porta da Impressora") + QString(17, QLatin1Char(' '));
            pedido.pedePorta = true;
            const RespostaMensagem r = dialogos().mensagem(pedido);
            if (r.confirmado && !r.porta.trimmed().isEmpty()) {
                e_.porta1 = r.porta.trimmed();
                GravaPortaImpressora1(estacao->idParametroBalanca, e_.porta1);
            }
        }
    } else {
        ExibeMensagem(QStringLiteral("Estação de trabalho não cadastrada. ") + e_.estacao);
    }

    e_.destino.opcoes = ListaTipificacaoGado();
    e_.tipificacao.opcoes = ListaTipificacaoCarcaca();
    e_.qualidade.opcoes = ListaQualidades();
    if (e_.painelOcorrencias)
        e_.ocorrencia.opcoes = ListaOcorrencias();
    // Picks the first occurrence when none is chosen; with the occurrence panel off the list is
    // empty and nothing is picked.
    selecionaPrimeira(e_.ocorrencia);
    // The lists must already be loaded: the defaults are chosen with defineItem, which only
    // accepts ids found in an item's options.
    carregaPadroes();
    AtualizaListasClassificacao();
    // Printers are configured last, once both ports and the slaughter date are known.
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    // Only now may B_GravaClick save.
    configurado_ = true;
}

void ClassificacaoFinal::fecha() {
    // Only a reader made by abre is closed; stations without one skip this.
    if (leitor_)
        FechaPortaSerial(leitor_);
}

// The defaults: the newest classified carcass of today, else of yesterday.
void ClassificacaoFinal::carregaPadroes() {
    // Today and yesterday are bound as midnight timestamps; ordering by date and then sequence,
    // both descending, takes today's newest classified carcass when there is one, else
    // yesterday's.
    Consulta c(QStringLiteral(
        "SELECT id_lote_abate, id_especie, id_tipificacao, id_qualidade, id_tipificacao_carcaca, id_idade\n"
        "  FROM velta_pec.registro_abate\n"
        " WHERE classificado = 1 AND codigo_empresa = :empresa AND data_abate IN (:hoje, :ontem)\n"
        " ORDER BY data_abate DESC, sequencia_abate DESC LIMIT 1"));
    c.param(QStringLiteral("empresa"), p_.defaultCompany)
        .param(QStringLiteral("hoje"), QDateTime(e_.dataAbate, QTime(0, 0)))
        .param(QStringLiteral("ontem"), QDateTime(e_.dataAbate.addDays(-1), QTime(0, 0)));
    // With no classified carcass on either day every default stays as it was.
    if (!c.abrePrimeira())
        return;
    // Genders are listed for the defaults' lot with sex M before the species is chosen, and ages
    // follow the chosen gender; a species not in that list leaves gender empty and the age list
    // unscoped.
    e_.genero.opcoes = ListaGeneros(c.inteiro(QStringLiteral("ID_LOTE_ABATE")), 0, QStringLiteral("M"),
                                    p_.defaultCompany);
    defineItem(e_.genero, c.valor(QStringLiteral("ID_ESPECIE")));
    e_.idade.opcoes = ListaIdades(e_.genero.id);
    defineItem(e_.destino, c.valor(QStringLiteral("ID_TIPIFICACAO")));
    defineItem(e_.qualidade, c.valor(QStringLiteral("ID_QUALIDADE")));
    defineItem(e_.tipificacao, c.valor(QStringLiteral("ID_TIPIFICACAO_CARCACA")));
    defineItem(e_.idade, c.valor(QStringLiteral("ID_IDADE")));
    // Addresses are only loaded, defaulted to the first and used for the chamber when the address
    // panel is visible.
    if (e_.enderecoVisivel) {
        e_.endereco.opcoes = ListaEnderecos(p_.defaultCompany, e_.dataAbate);
        selecionaPrimeira(e_.endereco);
        atualizaCamara();
    }
}

void ClassificacaoFinal::AtualizaListasClassificacao() {
    if (e_.painelLotes) {
        e_.lotesClassificados = LotesClassificados(e_.dataAbate, p_.defaultCompany);
        e_.lotesAClassificar = LotesAClassificar(e_.dataAbate, p_.defaultCompany);
    }
    const qint64 ultima = UltimaSequenciaClassificada(e_.dataAbate, p_.defaultCompany, e_.dif);
    // A last sequence of 0 or less shows as empty text rather than "0".
    e_.ultimaSequencia = ultima > 0 ? QString::number(ultima) : QString();
    if (e_.listaClassificadas)
        e_.classificadas = CarcacasClassificadas(e_.dataAbate, p_.defaultCompany, e_.dif, p_.bandasSeparadas());
}

void ClassificacaoFinal::atualizaCamara() {
    // The chamber is emptied whenever addresses are hidden, so it never shows figures for a hidden
    // address.
    e_.camara = e_.enderecoVisivel ? FigurasDaCamara(e_.endereco.id, e_.dataAbate, p_.bandasSeparadas())
                                   : std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Items and lists

EstadoTelaClassificacao::Item* ClassificacaoFinal::itemDoCampo(int campo) {
    // Only the list fields map to an item; the badge, the occurrence band and any other code give
    // null, which every caller takes as nothing to do.
    switch (campo) {
    case kGenero: return &e_.genero;
    case kDestino: return &e_.destino;
    case kTipificacao: return &e_.tipificacao;
    case kQualidade: return &e_.qualidade;
    case kIdade: return &e_.idade;
    case kEndereco: return &e_.endereco;
    case kOcorrencia: return &e_.ocorrencia;
    default: return nullptr;
    }
}

void ClassificacaoFinal::defineItem(EstadoTelaClassificacao::Item& item, const QVariant& idEscolhido) {
    const QVariant id = idEscolhido;  // may be the item's own id, cleared below
    // Clearing first means a null id, or an id not among the options, leaves the item empty
    // instead of keeping its old choice.
    item.id = QVariant();
    item.descricao.clear();
    if (id.isNull())
        return;
    for (const OpcaoLista& o : item.opcoes)
        if (o.id.toLongLong() == id.toLongLong()) {
            item.id = o.id;
            item.descricao = o.descricao;
            return;
        }
}

void ClassificacaoFinal::selecionaPrimeira(EstadoTelaClassificacao::Item& item) {
    // An existing choice is kept; only an empty item takes the first option, and an empty list
    // leaves it empty.
    if (item.id.isNull() && !item.opcoes.isEmpty())
        defineItem(item, item.opcoes.first().id);
}

void ClassificacaoFinal::escolhe(int campo, const QVariant& id) {
    EstadoTelaClassificacao::Item* item = itemDoCampo(campo);
    if (!item)
        return;
    defineItem(*item, id);
    if (campo == kGenero) {
        // A new gender reloads the age list and checks the current age against it; an age missing
        // from the new list becomes empty.
        e_.idade.opcoes = ListaIdades(e_.genero.id);
        if (!e_.idade.id.isNull())
            defineItem(e_.idade, e_.idade.id);
    } else if (campo == kEndereco) {
        // A new address changes which chamber figures are shown.
        atualizaCamara();
    }
}

// The list rule: a drop-down showing without automatic printing goes back to its box; otherwise
// it shows (its rows opened) and every other one hides.
void ClassificacaoFinal::abreLista(int campo) {
    EstadoTelaClassificacao::Item* item = itemDoCampo(campo);
    if (!item)
        return;
    // Pressing the key of the open list again, with automatic printing off, closes it and leaves
    // the focus on that field.
    if (e_.listaAberta == campo && !e_.impressaoAutomatica) {
        e_.listaAberta = 0;
        e_.focoCampo = campo;
        return;
    }
    if (campo == kGenero) {
        // With gender inactive the key changes nothing, not even the focus.
        if (!e_.generoAtivo)
            return;
        // With a record open the genders are scoped to its lot, the confirmation setting and its
        // sex; without one they use lot 0 and sex M.
        e_.genero.opcoes = registro_ ? ListaGeneros(registro_->idLoteAbate, p_.confirmarGeneroClasFinal,
                                                    registro_->sexo, p_.defaultCompany)
                                     : ListaGeneros(0, 0, QStringLiteral("M"), p_.defaultCompany);
    } else if (campo == kIdade) {
        // Ages follow the chosen gender, falling back to the open record's species when no gender
        // is chosen.
        item->opcoes = ListaIdades(e_.genero.id.isNull() && registro_ ? registro_->idEspecie : e_.genero.id);
    } else if (campo == kEndereco) {
        item->opcoes = ListaEnderecos(p_.defaultCompany, e_.dataAbate);
        atualizaCamara();
    }
    // The current choice is checked against the reloaded options before an empty item falls back
    // to the first one.
    if (!item->id.isNull())
        defineItem(*item, item->id);
    selecionaPrimeira(*item);
    // The chamber is refreshed again because the first refresh above ran with the address chosen
    // before the list was reloaded.
    if (campo == kEndereco)
        atualizaCamara();
    e_.listaAberta = campo;
    e_.focoCampo = campo;
}

// ---------------------------------------------------------------------------------------------
// Keys

void ClassificacaoFinal::teclaFuncao(int codigo) {
    // Every key, handled or not, clears the messages first.
    e_.mensagens.limpa();
    switch (codigo) {
    case F4: alternaImpressaoAutomatica(); break;
    case F2: alternaManual(); break;
    case F9: B_GravaClick(); break;
    // F3 sends the focus back to the badge box and closes any open list.
    case F3: e_.focoCampo = 0; e_.listaAberta = 0; break;
    case F5: abreLista(kGenero); break;
    case F6: abreLista(kDestino); break;
    case F7: abreLista(kTipificacao); break;
    case F8:
        // Quality cannot be opened by hand in automatic mode 2, where AplicaQualidadeAutomatica
        // sets it from BuscaQualidadeAutomatica.
        if (p_.utilizaClassAutoCarcaca != 2)
            abreLista(kQualidade);
        break;
    case F10:
        if (e_.painelIdade)
            abreLista(kIdade);
        break;
    case F11:
        if (e_.enderecoVisivel)
            abreLista(kEndereco);
        break;
    case F12:
        // F12 only moves the focus to the occurrence band; Alt+F12 below goes to the occurrence
        // list.
        if (e_.painelOcorrencias)
            e_.focoCampo = kBandaOcorrencia;
        break;
    case kOcorrencia:
        if (e_.painelOcorrencias) {
            selecionaPrimeira(e_.ocorrencia);
            e_.focoCampo = kOcorrencia;
        }
        break;
    default: break;
    }
}

void ClassificacaoFinal::alternaManual() {
    e_.manual = !e_.manual;
    // Turning manual entry on needs AutorizaDigitacaoManual, told whether a password is asked for;
    // a refusal turns it back off, and turning it off never asks.
    if (e_.manual && !AutorizaDigitacaoManual(p_.solicitaSenhaClassFinal == 1))
        e_.manual = false;
    ConfiguraCampoCracha();
    e_.focoCampo = 0;
}

void ClassificacaoFinal::alternaImpressaoAutomatica() {
    e_.impressaoAutomatica = !e_.impressaoAutomatica;
    // The warning shows on every toggle, on or off, while gender confirmation is set.
    if (p_.confirmarGeneroClasFinal == 1)
        ExibeMensagem(QStringLiteral("Atenção Confimar Gênero na classificação está ativo é necessário bipar e "
                                     "etiqueta, confirmar o gênero e acionar o F9"));
    ConfiguraCampoCracha();
}

void ClassificacaoFinal::ConfiguraCampoCracha() {
    // Manual entry overrides the terminal: e.g. a serial-less terminal is flagged only while
    // manual is off, and a type S reader makes the badge box read-only only on a terminal with a
    // serial port.
    e_.semPortaSerial = periferico_.TerminalSemPortaSerial == 1 && !e_.manual;
    e_.crachaSomenteLeitura = !e_.manual && periferico_.TipoLeitor == QLatin1String("S") &&
                              periferico_.TerminalSemPortaSerial != 1;
    e_.bloqueiaColar = periferico_.TipoLeitor == QLatin1String("L");
    e_.limpezaLeitor = !e_.manual && periferico_.TipoLeitor != QLatin1String("S") && p_.confirmarGeneroClasFinal == 0;
    // The notice is put in the badge text itself; every other case empties the text, so calling
    // this discards a typed badge.
    e_.cracha = e_.semPortaSerial ? QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual.")
                                  : QString();
    e_.focoCampo = 0;
}

void ClassificacaoFinal::alteraDataAbate() {
    const auto lido = dialogos_.pedeTexto(QStringLiteral("Alteração Data Abate"), QStringLiteral("Data Abate:"));
    // A cancel or a blank answer keeps the current date.
    if (!lido || lido->trimmed().isEmpty())
        return;
    const QDate data = QDate::fromString(lido->trimmed(), QStringLiteral("dd/MM/yyyy"));
    // Text that does not parse as dd/MM/yyyy falls back to the server date instead of keeping the
    // old one.
    e_.dataAbate = data.isValid() ? data : DataHoraServidor().date();
    // Printers are set up again because they are configured with the date.
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    AtualizaListasClassificacao();
}

void ClassificacaoFinal::configuraLeitor() {
    if (leitor_)
        ConfiguraLeitorSerial(leitor_);
    // Rechecked after configuring, since the port may have opened or closed.
    e_.leitorAtivo = leitor_ && leitor_->aberta();
}

void ClassificacaoFinal::mudaPortas(const QString& porta1, const QString& porta2) {
    e_.porta1 = porta1.trimmed();
    e_.porta2 = porta2.trimmed();
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
}

// ---------------------------------------------------------------------------------------------
// Reading

void ClassificacaoFinal::pacoteLeitor(const QString& t) {
    fila().executa([this, t] { DataPacketLeitorPacket(t); });
}

void ClassificacaoFinal::codigoLido(const QString& codigo) {
    const QString t = codigo.trimmed();
    // Text starting with X, in either case, is always a command and never a badge.
    if (t.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)) {
        ExecutaComandoCodigoBarras(t.toUpper());
        return;
    }
    e_.cracha = t;
    LeCrachaDigitado();
}

void ClassificacaoFinal::crachaLimpoPeloLeitor() {
    // While a record is open the badge text is kept even when the reader clears it.
    if (!registro_)
        e_.cracha.clear();
}

void ClassificacaoFinal::textoCracha(const QString& t) {
    e_.cracha = t;
}

void ClassificacaoFinal::limpaRegistro() {
    // Clears the record and the lot and sequence fields together so the screen never shows a stale
    // record.
    registro_.reset();
    e_.loteNumero.clear();
    e_.loteSequencia.clear();
    e_.sequenciaAbate.clear();
}

bool ClassificacaoFinal::abreRegistro(const QString& cracha, const QString& banda) {
    // A failed lookup also clears the lot and sequence fields left by an earlier record.
    registro_ = RegistroDoCracha(cracha, banda, e_.dataAbate, p_.defaultCompany);
    if (!registro_) {
        limpaRegistro();
        return false;
    }
    e_.loteNumero = registro_->numeroLote;
    e_.loteSequencia = registro_->sequenciaLote;
    e_.sequenciaAbate = QString::number(registro_->sequenciaAbate);
    return true;
}

void ClassificacaoFinal::RecarregaGenerosRegistro() {
    if (!registro_)
        return;
    // Genders are reloaded from the record when gender is inactive, or when it is informed at the
    // first point and must be confirmed here; otherwise the operator's choice stays.
    if (!e_.generoAtivo || (p_.informaGeneroPrimeiroPonto == 1 && p_.confirmarGeneroClasFinal == 1)) {
        e_.genero.opcoes = ListaGeneros(registro_->idLoteAbate, p_.confirmarGeneroClasFinal, registro_->sexo,
                                        p_.defaultCompany);
        defineItem(e_.genero, registro_->idEspecie);
        e_.idade.opcoes = ListaIdades(e_.genero.id.isNull() ? registro_->idEspecie : e_.genero.id);
    }
}

// The quality from the automatic classification; false when the read must end (after the
// message).
bool ClassificacaoFinal::AplicaQualidadeAutomatica() {
    // Mode 1 always lets the read go on: band B takes the B quality when its automatic id is above
    // 0, A or AB takes the other one the same way, and otherwise quality is left as it was.
    if (p_.utilizaClassAutoCarcaca == 1 && registro_) {
        if (banda_ != QLatin1String("B") && registro_->idClassificacaoAuto.toLongLong() > 0)
            defineItem(e_.qualidade, registro_->idQualidade);
        else if (banda_ == QLatin1String("B") && registro_->idClassificacaoAutoB.toLongLong() > 0)
            defineItem(e_.qualidade, registro_->idQualidadeB);
        return true;
    }
    // Modes other than 1 and 2 leave quality alone.
    if (p_.utilizaClassAutoCarcaca != 2)
        return true;
    // Side 1 for band A; B and AB both give side 2.
    const int lado = banda_ == QLatin1String("A") ? 1 : 2;
    // The sequence is the whole trimmed badge with metodoCracha, otherwise its first four
    // characters.
    const QString sequencia = p_.metodoCracha() ? e_.cracha.trimmed() : e_.cracha.trimmed().left(4);
    const QualidadeAutomatica q = BuscaQualidadeAutomatica(p_, sequencia, lado, e_.dataAbate);
    if (!q.falha.isEmpty()) {
        ExibeMensagem(q.falha);
        // A failure marked as a warning still lets the read go on with quality unchanged; any
        // other failure empties quality and ends the read.
        if (q.aviso)
            return true;
        defineItem(e_.qualidade, QVariant());
        return false;
    }
    // The quality list is loaded on demand, so the found id can be matched by defineItem.
    if (e_.qualidade.opcoes.isEmpty())
        e_.qualidade.opcoes = ListaQualidades();
    defineItem(e_.qualidade, q.idQualidade);
    return true;
}

void ClassificacaoFinal::DataPacketLeitorPacket(const QString& pacote) {
    // Packets are reduced from their upper-cased form; a packet reducing to nothing is dropped.
    const QString reduzido = reduzLeitura(pacote.toUpper());
    if (reduzido.isEmpty())
        return;
    if (ehComandoLeitor(reduzido)) {
        // The command runs on the whole trimmed packet, not on its reduced form.
        ExecutaComandoCodigoBarras(pacote.trimmed().toUpper());
        return;
    }
    if (e_.focoCampo != 0)
        return;  // only the badge box takes a badge
    const LeituraCracha l = decodificaCracha(reduzido, p_.metodoCracha());
    e_.cracha = l.texto;
    // With metodoCracha the decoded text goes through the typed-badge path instead.
    if (p_.metodoCracha())
        return LeCrachaDigitado();
    banda_ = l.banda;
    // When the lookup fails the date decides the message: an invalid date, a label from another
    // day, else the badge is unknown or already read.
    if (!abreRegistro(l.cracha, banda_)) {
        if (!l.data().isValid()) {
            ExibeMensagem(QStringLiteral("Data inválida"));
            return;
        }
        if (l.data() != e_.dataAbate) {
            ExibeMensagem(QStringLiteral("Data da Etiqueta Inválida: ") + l.dataEtiqueta, true);
            return;
        }
        ExibeMensagem(kInexistente, true);
        return;
    }
    RecarregaGenerosRegistro();
    // A failed automatic quality ends the read after its message and drops the record.
    if (!AplicaQualidadeAutomatica()) {
        limpaRegistro();
        return;
    }
    // The date is checked again after a successful lookup, and a bad one drops the record.
    if (!l.data().isValid()) {
        ExibeMensagem(QStringLiteral("Data inválida"));
        limpaRegistro();
        return;
    }
    if (l.data() != e_.dataAbate) {
        ExibeMensagem(QStringLiteral("Data da Etiqueta Inválida: ") + l.dataEtiqueta, true);
        limpaRegistro();
        return;
    }
    // Without automatic printing the operator goes on in the gender list; with it, the save
    // happens at once unless gender must be confirmed, which waits for F9.
    if (!e_.impressaoAutomatica) {
        e_.focoCampo = kGenero;
        return;
    }
    if (p_.confirmarGeneroClasFinal == 0)
        B_GravaClick();
}

void ClassificacaoFinal::LeCrachaDigitado() {
    // A terminal without a serial port takes a typed badge only in manual mode.
    if (periferico_.TerminalSemPortaSerial == 1 && !e_.manual)
        return;
    const QString texto = e_.cracha.trimmed();
    QString cracha;
    if (p_.metodoCracha()) {
        cracha = texto;
        banda_ = QStringLiteral("AB");
    } else {
        // An 11-character text gets a leading 0 to make 12; texts of other lengths are used as
        // they are.
        const QString completo = texto.size() == 11 ? QLatin1Char('0') + texto : texto;
        // The first four characters are empty only for empty text, which just returns the focus to
        // the badge box.
        if (completo.left(4).isEmpty()) {
            e_.focoCampo = 0;
            return;
        }
        // An empty result means the first four characters are not a valid number, as the message
        // says.
        cracha = crachaDigitado(completo, false);
        if (cracha.isEmpty()) {
            ExibeMensagem(QStringLiteral("'%1' não é um número válido.").arg(completo.left(4)), true);
            return;
        }
        banda_ = bandaDoTexto(completo);
        // The padded text replaces what was typed, so the save checks the 12-character form.
        e_.cracha = completo;
    }
    if (cracha.isEmpty()) {
        e_.focoCampo = 0;
        return;
    }
    if (!abreRegistro(cracha, banda_)) {
        // Only a failed lookup is audited here, with no lot or record since none was found.
        RegistraLogAuditoria(texto, QString(), QString());
        ExibeMensagem(kInexistente, true);
        e_.focoCampo = 0;
        return;
    }
    RecarregaGenerosRegistro();
    if (!AplicaQualidadeAutomatica()) {
        limpaRegistro();
        return;
    }
    if (e_.enderecoVisivel && !e_.endereco.id.isNull())
        atualizaCamara();
    // The automatic save here runs before the focus is reset, and only when gender need not be
    // confirmed.
    if (e_.impressaoAutomatica && p_.confirmarGeneroClasFinal == 0)
        B_GravaClick();
    e_.focoCampo = 0;
}

// ---------------------------------------------------------------------------------------------
// Command barcodes

void ClassificacaoFinal::ExecutaComandoCodigoBarras(const QString& comando) {
    QString t = comando.trimmed().toUpper();
    // pos takes 1-based positions, so pos(2, 4) is the four characters after the leading X:
    // "XALTU" gives "ALTU".
    const auto pos = [&t](int inicio, int tamanho) { return t.mid(inicio - 1, tamanho); };
    if (pos(2, 4) == QLatin1String("ALTU"))
        return b_UltimaEtiquetaClick();
    if (pos(2, 4) == QLatin1String("ALTC"))
        return configuraLeitor();
    if (pos(2, 4) == QLatin1String("ALTB"))
        return b_EtiquetaBrancoClick();
    if (pos(2, 4) == QLatin1String("ALTV")) {
        if (abreSegundaVia)
            abreSegundaVia();  // the second-copy dialog belongs to the window
        return;
    }
    if (pos(2, 2) == QLatin1String("F2"))
        return alternaManual();
    if (pos(2, 2) == QLatin1String("F4"))
        return alternaImpressaoAutomatica();
    if (pos(2, 2) == QLatin1String("F9"))
        return B_GravaClick();
    // The lists: the key opens the drop-down; what follows the key is the id to choose.
    struct Lista {
        const char* tecla;
        int campo;
    };
    // For example "XF512" matches F5, opens the gender list and leaves "12", which the code below
    // chooses as the gender option with id 12.
    const Lista listas[] = {{"F10", kIdade}, {"F11", kEndereco}, {"F5", kGenero},
                            {"F6", kDestino}, {"F7", kTipificacao}, {"F8", kQualidade}};
    for (const Lista& l : listas) {
        const QString tecla = QString::fromLatin1(l.tecla);
        // Commands starting with XF12 are kept out of this loop so they reach the occurrence
        // parser whole.
        if (pos(2, tecla.size()) == tecla && !t.startsWith(QLatin1String("XF12"))) {
            // A command for a hidden age, address or gender panel is dropped entirely, including
            // any id that follows.
            if ((l.campo == kIdade && !e_.painelIdade) || (l.campo == kEndereco && !e_.enderecoVisivel) ||
                (l.campo == kGenero && !e_.generoAtivo))
                return;
            // A list that is already open is not opened again, since that would close it when
            // automatic printing is off.
            if (e_.listaAberta != l.campo)
                abreLista(l.campo);
            // Drops the X and the key so only what follows is left to parse.
            t = t.mid(1 + tecla.size());
            break;
        }
    }
    const ComandoOcorrencia oc = interpretaComandoOcorrencia(t);
    if (oc.tipo != ComandoOcorrencia::Nenhum) {
        // Occurrence commands do nothing while the occurrence panel is off.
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
        // Any other occurrence command chooses the option whose code equals the value and adds it
        // at once; with no match only the warning shows.
        e_.focoCampo = kOcorrencia;
        for (const OpcaoLista& o : e_.ocorrencia.opcoes)
            if (o.codigo.toString() == oc.valor) {
                defineItem(e_.ocorrencia, o.id);
                btnAdicionarOcorrenciaClick();
                return;
            }
        ExibeMensagem(QStringLiteral("Atenção! Código Ocorrência não localizado. Por vafor verifique."), true);
        return;
    }
    if (pos(2, 2) == QLatin1String("F3")) {
        e_.focoCampo = 0;
        return;
    }
    // An id for the list that has the focus.
    const QString id = t.remove(QLatin1Char('X')).remove(QStringLiteral("\r\n")).trimmed();
    EstadoTelaClassificacao::Item* item = itemDoCampo(e_.focoCampo);
    // Null when the focus is on the badge box or the occurrence band, so the id is ignored there.
    if (!item || id.isEmpty())
        return;
    for (const OpcaoLista& o : item->opcoes)
        if (o.id.toString() == id) {
            escolhe(e_.focoCampo, o.id);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// Occurrences

void ClassificacaoFinal::bandaOcorrencia(const QString& banda) {
    e_.bandaOcorrencia = banda.trimmed();
}

void ClassificacaoFinal::btnAdicionarOcorrenciaClick() {
    if (e_.ocorrencia.id.isNull())
        return;
    const QString codigo = e_.ocorrencia.descricao;
    // A refusal is shown, but the pending rows are copied back either way, so the screen always
    // matches ocorrencias_.
    if (const auto recusa = ocorrencias_.adiciona(e_.ocorrencia.id.toInt(), codigo, e_.bandaOcorrencia))
        ExibeMensagem(*recusa, true);
    e_.pendentes = ocorrencias_.linhas();
    e_.modoExclusaoOcorrencia = ocorrencias_.modoExclusao();
    e_.focoCampo = 0;
}

void ClassificacaoFinal::btnExcluirOcorrenciaClick(int indice) {
    // The index is passed to ocorrencias_ unchecked and the pending rows are then copied back from
    // it.
    ocorrencias_.remove(indice);
    e_.pendentes = ocorrencias_.linhas();
}

// ---------------------------------------------------------------------------------------------
// Saving

void ClassificacaoFinal::B_GravaClick() {
    if (!configurado_)
        return;
    const QString texto = e_.cracha.trimmed();
    // There is nothing to save when the badge text is empty and no record is open.
    if (texto.isEmpty() && !registro_)
        return;
    // The band comes from the badge text unless metodoCracha, where it is always AB.
    const QString banda = p_.metodoCracha() ? QStringLiteral("AB") : bandaDoTexto(texto);
    const QString lote = registro_ ? QString::number(registro_->idLoteAbate) : QString();
    const QString id = registro_ ? QString::number(registro_->idRegistroAbate) : QString();
    // Both band refusals audit the attempt first, with empty lot and record when none is open, and
    // then reset for the next badge.
    if (p_.bandasSeparadas() && banda == QLatin1String("AB")) {
        RegistraLogAuditoria(texto, lote, id);
        ExibeMensagem(QStringLiteral("É necessário que a ultima posição(13) do código de barras seja A ou B da banda! "));
        return aposGravacao();
    }
    if (!p_.bandasSeparadas() && banda != QLatin1String("AB")) {
        RegistraLogAuditoria(texto, lote, id);
        ExibeMensagem(QStringLiteral("Código de Barras Inválido!"), true);
        return aposGravacao();
    }
    banda_ = banda;
    const LeituraCracha l = decodificaCracha(texto, p_.metodoCracha());
    // A typed badge not yet looked up is opened here, with the same gender and quality steps as a
    // read.
    if (!registro_) {
        const QString cracha = p_.metodoCracha() ? texto : crachaDigitado(texto, false);
        if (cracha.isEmpty() || !abreRegistro(cracha, banda_)) {
            ExibeMensagem(kInexistente, true);
            return aposGravacao();
        }
        RecarregaGenerosRegistro();
        if (!AplicaQualidadeAutomatica()) {
            limpaRegistro();
            return aposGravacao();
        }
    }
    RegistraLogAuditoria(texto, QString::number(registro_->idLoteAbate), QString::number(registro_->idRegistroAbate));
    // Kept for the last-label reprint: the whole text with metodoCracha, otherwise its first four
    // characters.
    vCracha_ = p_.metodoCracha() ? texto : texto.left(4);
    // A badge typed by hand carries no date: it is the screen's.
    if (!p_.metodoCracha() && texto.size() > 4) {
        if (!l.data().isValid()) {
            ExibeMensagem(QStringLiteral("Data inválida"));
            return aposGravacao();
        }
        if (l.data() != e_.dataAbate) {
            ExibeMensagem(QStringLiteral("Data Etiqueta Inválida :") + l.dataEtiqueta, true);
            limpaRegistro();
            return aposGravacao();
        }
    }

    PedidoGravacao pedido;
    pedido.parametros = &p_;
    pedido.dataAbate = e_.dataAbate;
    pedido.empresa = p_.defaultCompany;
    pedido.estacao = e_.estacao;
    pedido.dif = e_.dif;
    pedido.banda = banda_;
    pedido.idRegistroAbate = registro_->idRegistroAbate;
    // Gender, age and address go only when their panels are on; otherwise they are sent as null.
    pedido.escolhas.idEspecie = e_.generoAtivo ? e_.genero.id : QVariant();
    pedido.escolhas.idTipificacao = e_.destino.id;
    pedido.escolhas.idTipificacaoCarcaca = e_.tipificacao.id;
    pedido.escolhas.idQualidade = e_.qualidade.id;
    pedido.escolhas.idIdade = e_.painelIdade ? e_.idade.id : QVariant();
    pedido.escolhas.idEndereco = e_.enderecoVisivel ? e_.endereco.id : QVariant();
    pedido.ocorrencias = e_.painelOcorrencias ? ocorrencias_.linhas() : QVector<OcorrenciaPendente>{};
    pedido.enderecoVisivel = e_.enderecoVisivel;

    ResultadoGravacao r;
    try {
        r = GravaClassificacao(pedido, dialogos_);
    } catch (const std::exception& erro) {
        // Nothing was written: no EcoTrace classification and no label for it.
        atualizaCamara();
        // The save's error text is shown after a carriage return, and the screen goes back to
        // waiting.
        ExibeMensagem(QStringLiteral("Problemas ao salvar dados.\r") + QString::fromUtf8(erro.what()));
        return aposGravacao();
    }
    // Instructions are kept whether or not the save went through.
    instrucoes_ = r.instrucoes;
    if (!r.gravou) {
        atualizaCamara();
        // A refusal with no text shows nothing; recusaEspera changes the second argument of the
        // message.
        if (!r.recusa.isEmpty())
            ExibeMensagem(r.recusa, !r.recusaEspera);
        return aposGravacao();
    }
    // The saved record and band are what bEstornoClick undoes later.
    ultimoRegistro_ = r.idRegistroAbate;
    ultimaBanda_ = r.banda;
    ocorrencias_.limpa();
    e_.pendentes.clear();

    QStringList falhas;
    // EcoTrace failures are collected and reported, but never stop the printing below.
    if (ecotrace_) {
        const QString f = EnviaClassificacaoEcoTrace(registro_->idRegistroAbate, registro_->idLoteAbate, banda_,
                                                     e_.dif, p_.defaultCompany);
        if (!f.isEmpty())
            falhas << f;
        // The recovery weight goes only in mode 2 on a DIF terminal.
        if (p_.modoClassificacaoFinal == 2 && e_.dif) {
            const QString g = EnviaPesoResgateEcoTrace(registro_->idRegistroAbate, p_.defaultCompany);
            if (!g.isEmpty())
                falhas << g;
        }
    }
    if (e_.enderecoVisivel)
        atualizaCamara();
    // An EcoTrace failure never costs the saved carcass its labels.
    if (p_.modoClassificacaoFinal != 0 || p_.localImpEtqRastreabilidade == 0)
        imprime();
    if (!falhas.isEmpty())
        e_.mensagens.escreve(QStringLiteral("EcoTrace: ") + falhas.join(QStringLiteral(" / ")), true);
    else
        e_.mensagens.escreve(QStringLiteral("Sequência %1 classificada.").arg(registro_->sequenciaAbate));
    AtualizaListasClassificacao();
    aposGravacao();
    // The sound plays only after a save that went through.
    SomOk::toca();
}

void ClassificacaoFinal::imprime() {
    // A layout problem stops printing with its message; the classification stays saved.
    if (const auto m = VerificaLayoutEtiqueta(p_)) {
        ExibeMensagem(*m);
        return;
    }
    try {
        impressao_.imprimirEtiquetas(nullptr, banda_, QString(), 0, false, vCracha_);
    } catch (const std::exception& erro) {
        // A print error is shown, and the saved classification is kept.
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

// Back to waiting for a badge.
void ClassificacaoFinal::aposGravacao() {
    e_.listaAberta = 0;
    e_.cracha.clear();
    limpaRegistro();
    // Manual entry lasts for one badge only: after any save attempt it turns off and the badge box
    // is set up again.
    if (e_.manual) {
        e_.manual = false;
        ConfiguraCampoCracha();
    }
    e_.focoCampo = 0;
}

// ---------------------------------------------------------------------------------------------
// Labels on demand and the undo

void ClassificacaoFinal::b_UltimaEtiquetaClick() {
    // Nothing has been printed yet in this session, so there is no last label.
    if (vCracha_.isEmpty())
        return;
    QString porta;
    // With simultaneous printing the operator picks one of the two ports and a cancel prints
    // nothing; otherwise the port stays empty.
    if (impressao_.ImpressaoSimultanea) {
        const auto escolhida = dialogos_.escolhePorta({e_.porta1, e_.porta2});
        if (!escolhida)
            return;
        porta = *escolhida;
    }
    if (const auto m = VerificaLayoutEtiqueta(p_)) {
        ExibeMensagem(*m);
        return;
    }
    try {
        impressao_.imprimirEtiquetas(nullptr, banda_, porta, 1, true, vCracha_);
    } catch (const std::exception& erro) {
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

void ClassificacaoFinal::b_EtiquetaBrancoClick() {
    PedidoLayoutBranco pedido;
    pedido.layout = static_cast<int>(p_.layoutEtiquetaClassificacao.toLongLong());
    const LayoutBranco atual = ConsultaLayoutBranco(pedido.layout);
    // The current layout's description is offered only when that layout is active.
    pedido.descricao = atual.ativo ? atual.descricao : QString();
    const bool simultaneas = p_.utilizaEtiquetasSimultaneas == 1;
    // Only non-blank ports are offered, trimmed, and only when simultaneous labels are in use.
    if (simultaneas)
        for (const QString& porta : {e_.porta1, e_.porta2})
            if (!porta.trimmed().isEmpty())
                pedido.portas << porta.trimmed();
    const auto resposta = dialogos_.escolheLayoutBranco(pedido);
    if (!resposta)
        return;
    // Without simultaneous labels the first port is always used, whatever the dialog returned.
    const QString porta = simultaneas ? resposta->porta : e_.porta1;
    if (resposta->layout == 0) {
        ExibeMensagem(QStringLiteral("É necessário informar o layout!"));
        return;
    }
    try {
        // The wait between labels can be replaced through esperaBranco_; by default it sleeps the
        // calling thread for the given milliseconds.
        ImprimeEtiquetaBranco(resposta->layout, resposta->copias, porta,
                              esperaBranco_ ? esperaBranco_ : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); });
    } catch (const std::exception& erro) {
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

void ClassificacaoFinal::preparaCarregarGRF() {
    // Clause 99 is always emptied first, so without a classification layout it stays empty.
    LimpaClausulaIn(99);
    if (!p_.layoutEtiquetaClassificacao.isNull())
        InsereClausulaIn(99, p_.layoutEtiquetaClassificacao.toLongLong());
}

void ClassificacaoFinal::SegundaVia(const QString& codigoBarras, const QString& porta, const QString& banda) {
    // Printers are set up again first, since the date or the ports may have changed since the last
    // setup.
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    if (const auto m = VerificaLayoutEtiqueta(p_)) {
        ExibeMensagem(*m);
        return;
    }
    impressao_.ExecRegistraImpressao = true;
    try {
        // A blank band prints as AB.
        impressao_.imprimirEtiquetas(nullptr, banda.trimmed().isEmpty() ? QStringLiteral("AB") : banda, porta, 1,
                                     false, codigoBarras);
    } catch (const std::exception& erro) {
        ExibeMensagem(QString::fromUtf8(erro.what()));
    }
}

bool ClassificacaoFinal::segundaViaDoCracha(const QString& texto, const QString& porta) {
    const QString t = texto.trimmed();
    // False for empty text or a bad date, true when the request was handled, including the
    // not-found case.
    if (t.isEmpty())
        return false;
    ConfiguraImpressoras(impressao_, p_, e_.dataAbate, e_.porta1, e_.porta2);
    const QVariant cracha = CrachaClassificadoDoDia(p_.metodoCracha() ? t : t.left(4), e_.dataAbate, p_.defaultCompany);
    if (cracha.isNull()) {
        dialogos().erro(QStringLiteral("Cracha não encontrado!"));
        return true;
    }
    QString banda;
    if (!p_.metodoCracha()) {
        const LeituraCracha l = decodificaCracha(t, false);
        if (!l.data().isValid()) {
            dialogos().aviso(QStringLiteral("Data inválida"));
            return false;
        }
        if (l.data() != e_.dataAbate) {
            dialogos().erro(QStringLiteral("Data Etiqueta Inválida :") + l.dataEtiqueta);
            return false;
        }
        // The band is the 13th character, index 12, when the text is at least 13 long; otherwise
        // SegundaVia prints it as AB.
        banda = t.size() >= 13 ? t.mid(12, 1) : QString();
    }
    SegundaVia(cracha.toString(), porta, banda);
    return true;
}

QStringList ClassificacaoFinal::portasSimultaneas() const {
    // Empty unless simultaneous printing is on; then both ports, even when one is empty.
    if (!impressao_.ImpressaoSimultanea)
        return {};
    return {e_.porta1, e_.porta2};
}

// Undoes the newest classification this station saved, and only that one: the newest of the
// list may be a neighbour's.
void ClassificacaoFinal::bEstornoClick() {
    // The lists are refreshed first so the operator sees the latest classifications before
    // confirming.
    AtualizaListasClassificacao();
    if (ultimoRegistro_ == 0) {
        ExibeMensagem(QStringLiteral("Atenção! Não existem classificações a serem estornadas!"));
        return;
    }
    if (!ConfirmaMensagem(QStringLiteral("Confirma o Estorno da Última Classificação realizada ?")))
        return;
    // The undo is done in the database for the stored record and band; a false result means
    // nothing was undone.
    const QVariant desfez = Consulta::escalar(
        QStringLiteral("SELECT velta_pec.pkg_registro_abate__estornar_classificacao_final(:id, :banda)"),
        {{QStringLiteral("id"), ultimoRegistro_}, {QStringLiteral("banda"), ultimaBanda_}});
    if (!desfez.toBool())
        ExibeMensagem(QStringLiteral("Atenção! Não existem classificações a serem estornadas!"));
    // Cleared whatever the result, so a second undo is refused until the next save.
    ultimoRegistro_ = 0;
    ultimaBanda_.clear();
    AtualizaListasClassificacao();
    if (e_.enderecoVisivel) {
        e_.endereco.opcoes = ListaEnderecos(p_.defaultCompany, e_.dataAbate);
        // The address list is reloaded and the current address checked again, since the undo may
        // change it.
        defineItem(e_.endereco, e_.endereco.id);
        atualizaCamara();
    }
}
