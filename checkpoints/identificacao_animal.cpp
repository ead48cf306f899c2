/*
 * Drives the animal identification station. A serial packet, a keyboard-wedge reading or a typed
 * code passes lot checks, is matched to a DIA of the selected lot (or of another lot of the same
 * purchase order), and is recorded at once with the day's next slaughter sequence. The lot comes
 * from the F3 search or, when automatic lots are on, from the day's scale at every reading. Screen
 * state lives in e_. The F9 fields park a tag with no DIA until the operator confirms it, and
 * aguardandoCanaleta blocks all input except F5/F7 after a record that asks for gutter
 * classification. The company, date and parameters are loaded only in abre.
 */
#include "checkpoints/identificacao_animal.h"

#include "checkpoints/identificacao_gravacao.h"
#include "checkpoints/leitor_da_tela.h"
#include "checkpoints/normaliza_brinco.h"
#include "checkpoints/sequencia_abate.h"
#include "devices/codigos_campo.h"
#include "devices/leitor_serial.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

namespace {
// Screen key passed to the helpers that open and close the reader configured for this screen.
const QString kTela = QStringLiteral("identificacao_animal");
using Cor = MensagemIdentificacao::Cor;

// Null and zero both show as "?", so a lot with sequence 0 reads the same as one without a
// sequence.
QString ouInterrogacao(const QVariant& v) {
    return v.isNull() || v.toLongLong() == 0 ? QStringLiteral("?") : v.toString();
}

// The reader's no-tag codes, whatever follows them on the tag.
QString siglaDoLeitor(const QString& texto) {
    // Order matters: "SB-EX..." starts with "SB" but not with "SB ", so it reaches the second
    // test. Any other text is returned unchanged, and "NR123" becomes "NR".
    if (texto.startsWith(QLatin1String("SB ")))
        return QStringLiteral("SB");
    if (texto.startsWith(QLatin1String("SB-EX")))
        return QStringLiteral("SB-EX");
    if (texto.startsWith(QLatin1String("NR")))
        return QStringLiteral("NR");
    return texto;
}

// Exact matches only; callers pass text through siglaDoLeitor first, so trailing characters are
// already gone.
bool ehSigla(const QString& texto) {
    return texto == QLatin1String("NR") || texto == QLatin1String("SB") || texto == QLatin1String("SB-EX");
}

// idLote is the lot where the DIA was found, which differs from the selected lot when the DIA came
// from the purchase order search.
struct DiaEncontrado {
    QVariant idDia;
    QString numero;
    QVariant idLote;
    bool lidoNaData = false;
};

// The DIA among the documents received into the lot's pens (the whole number, or characters 10 to
// 15), with whether it was recorded on the date.
std::optional<DiaEncontrado> diaDoLote(const QString& texto, const QVariant& idLote, const QDate& data) {
    // The ORDER BY puts an exact number match ahead of a match on characters 10 to 15, and LIMIT 1
    // keeps only that one. The single :texto binding serves all three uses.
    Consulta c(QStringLiteral(
        "SELECT d.id_dia, d.numero_dia,\n"
        "       EXISTS (SELECT 1 FROM velta_pec.registro_abate r\n"
        "                WHERE r.id_dia = d.id_dia AND CAST(r.data_abate AS date) = :data) AS lido\n"
        "  FROM velta_pec.dia d\n"
        " WHERE (d.numero_dia = :texto OR substr(d.numero_dia, 10, 6) = :texto)\n"
        "   AND EXISTS (SELECT 1 FROM velta_pec.item_recebimento_gado i\n"
        "                 JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i.id_curral\n"
        "                WHERE i.id_gta = d.id_gta AND lc.id_lote_abate = :lote)\n"
        " ORDER BY d.numero_dia = :texto DESC LIMIT 1"));
    c.param(QStringLiteral("texto"), texto).param(QStringLiteral("lote"), idLote).param(QStringLiteral("data"), data);
    // No row means no DIA of this number among documents received into the lot's pens.
    if (!c.abrePrimeira())
        return std::nullopt;
    return DiaEncontrado{c.valor(QStringLiteral("id_dia")), c.texto(QStringLiteral("numero_dia")), idLote,
                         c.valor(QStringLiteral("lido")).toBool()};
}

// The DIA in another lot of the same purchase order (exact number).
std::optional<DiaEncontrado> diaDaOrdem(const QString& texto, const QVariant& idOrdem, const QDate& data) {
    // Ordered by lot id, so a DIA present in several lots of the order resolves to the lowest lot
    // id.
    Consulta c(QStringLiteral(
        "SELECT d.id_dia, d.numero_dia, lc.id_lote_abate,\n"
        "       EXISTS (SELECT 1 FROM velta_pec.registro_abate r\n"
        "                WHERE r.id_dia = d.id_dia AND CAST(r.data_abate AS date) = :data) AS lido\n"
        "  FROM velta_pec.dia d\n"
        "  JOIN velta_pec.item_recebimento_gado i ON i.id_gta = d.id_gta\n"
        "  JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i.id_curral\n"
        "  JOIN velta_pec.lote_abate la ON la.id_lote_abate = lc.id_lote_abate\n"
        " WHERE d.numero_dia = :texto AND la.id_ordem_compra_gado = :ordem\n"
        " ORDER BY lc.id_lote_abate LIMIT 1"));
    c.param(QStringLiteral("texto"), texto).param(QStringLiteral("ordem"), idOrdem).param(QStringLiteral("data"), data);
    if (!c.abrePrimeira())
        return std::nullopt;
    return DiaEncontrado{c.valor(QStringLiteral("id_dia")), c.texto(QStringLiteral("numero_dia")),
                         c.valor(QStringLiteral("id_lote_abate")), c.valor(QStringLiteral("lido")).toBool()};
}

// "AB" when the DIA's GTA is disqualified, else the DIA's own motive when it is.
QString motivoPreAbate(const QVariant& idDia) {
    // The GTA's disqualification takes precedence over the DIA's own. When neither flag is 1, the
    // CASE yields NULL, which reads as empty text and means no pre-slaughter motive.
    return Consulta::escalar(QStringLiteral(
                                 "SELECT CASE WHEN g.desclassificado = 1 THEN 'AB'\n"
                                 "            WHEN d.desclassificado = 1 THEN d.motivo_desclassificacao END\n"
                                 "  FROM velta_pec.dia d LEFT JOIN velta_pec.gta g ON g.id_gta = d.id_gta\n"
                                 " WHERE d.id_dia = :dia"),
                             {{QStringLiteral("dia"), idDia}})
        .toString();
}

// Only records without a DIA count, and there is no date filter, so a tag recorded earlier through
// F9 on any day is treated as already read.
bool brincoJaRegistrado(const QString& brinco) {
    return !Consulta::escalar(QStringLiteral("SELECT 1 FROM velta_pec.registro_abate\n"
                                             " WHERE numero_brinco = :brinco AND id_dia IS NULL LIMIT 1"),
                              {{QStringLiteral("brinco"), brinco}})
                .isNull();
}
}  // namespace

IdentificacaoAnimal::IdentificacaoAnimal(QObject* parent) : QObject(parent) {}

IdentificacaoAnimal::~IdentificacaoAnimal() = default;

// Read from configuration on every call, so a change takes effect at the next record.
QString IdentificacaoAnimal::tipoSequencia() const {
    return BuscaConfiguracao(QStringLiteral("tipo_sequencia_abate")).toString().trimmed();
}

void IdentificacaoAnimal::carregaParametros() {
    empresa_ = RetornaEmpresa().toInt();
    // The slaughter date follows the server's clock, not the workstation's.
    e_.dataAbate = DataHoraServidor().date();
    Consulta c(QStringLiteral(
        "SELECT utiliza_seq_escala_abate, permite_alterar_seq_abate, utiliza_classificacao_canaleta\n"
        "  FROM velta_pec.parametros WHERE codigo_empresa = :empresa"));
    c.param(QStringLiteral("empresa"), empresa_);
    // When the company has no parameters row, all three flags keep their false defaults.
    if (c.abrePrimeira()) {
        e_.loteAutomatico = c.inteiro(QStringLiteral("utiliza_seq_escala_abate")) == 1;
        e_.permiteAlterarSeq = c.inteiro(QStringLiteral("permite_alterar_seq_abate")) == 1;
        classificaCanaleta_ = c.inteiro(QStringLiteral("utiliza_classificacao_canaleta")) == 1;
    }
}

void IdentificacaoAnimal::abre() {
    carregaParametros();
    e_.mostraDiasDoLote = configuracaoLigada(BuscaConfiguracao(QStringLiteral("visualizar_grid_rastr")));
    // The reader is created once and reused by later abre calls, so its packet signal is connected
    // only once.
    if (!leitor_) {
        leitor_ = new LeitorSerial(this);
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& texto) {
            // The packet is handed to the station's queue instead of being processed inside the
            // signal, and estadoMudou is emitted right after the hand-off.
            fila().executa([this, texto] { pacoteLeitor(texto); });
            emit estadoMudou();
        });
    }
    // The LED reflects whether the port opened. Bytes received before opening are discarded so
    // that no stale reading gets recorded.
    e_.leitorAtivo = abreLeitorDaTela(*leitor_, kTela, QByteArrayLiteral("\r\n"));
    if (e_.leitorAtivo)
        leitor_->limpaBuffers();
}

void IdentificacaoAnimal::fecha() {
    if (leitor_ && leitor_->aberta())
        fechaLeitorDaTela(*leitor_, kTela);
    e_.leitorAtivo = false;
}

void IdentificacaoAnimal::configuraLeitor() {
    // Nothing to configure before abre has created the reader. After the settings dialog, the LED
    // follows whether the port ended up open.
    if (!leitor_)
        return;
    ConfiguraLeitorSerial(leitor_);
    if (leitor_->aberta())
        leitor_->limpaBuffers();
    e_.leitorAtivo = leitor_->aberta();
}

void IdentificacaoAnimal::mensagem(const QString& texto, Cor cor, int tamanho, bool quebra) {
    e_.mensagem = MensagemIdentificacao{texto, cor, tamanho, quebra};
}

void IdentificacaoAnimal::mostraLote(const LinhaLote& lote) {
    idLote_ = lote.idLoteAbate;
    idOrdem_ = lote.idOrdemCompraGado;
    quantidadeTotal_ = lote.quantidadeCabecas;
    // Only the exact description "RASTR." makes the lot traceable; any other restricts
    // processaIdentificacao to NR and SB-EX.
    rastreado_ = lote.descricaoRastreado == QLatin1String("RASTR.");
    e_.sequenciaLote = ouInterrogacao(lote.sequenciaLote);
    e_.numeroLote = ouInterrogacao(lote.numeroLote);
    e_.destino = lote.siglaDestino.isEmpty() ? QStringLiteral("-") : lote.siglaDestino;
    atualizaQuantidadeLote();
}

void IdentificacaoAnimal::pesquisaLote() {
    // Clears the message first. With no chooser set, nothing else happens. A cancelled search
    // keeps the previous lot but still refreshes its count.
    mensagem({}, Cor::Preta, 50);
    if (!escolheLote_)
        return;
    if (const auto escolhido = escolheLote_(PesquisaLotes(empresa_, e_.dataAbate)))
        mostraLote(*escolhido);
    atualizaQuantidadeLote();
}

bool IdentificacaoAnimal::selecionaLoteAutomatico() {
    // In automatic mode this runs at every reading. A missing or untraceable scale lot stops the
    // reading and clears the code.
    const auto lote = LoteDaEscala(empresa_, e_.dataAbate, 0);
    if (!lote || lote->descricaoRastreado != QLatin1String("RASTR.")) {
        mensagem(QStringLiteral("Lote esgotado ou próximo lote não é rastreado!"), Cor::Vermelha, 25);
        e_.codigo.clear();
        return false;
    }
    mostraLote(*lote);
    return true;
}

void IdentificacaoAnimal::atualizaQuantidadeLote() {
    // The DIA list is refreshed first, so it tracks every count update. A read count of 12 in a
    // lot of 40 shows "12 de 40"; zero shows "-", not "0 de 40".
    carregaDiasDoLote();
    if (idLote_.isNull()) {
        quantidadeLida_ = 0;
        e_.quantidade = QStringLiteral("-");
        return;
    }
    quantidadeLida_ = Consulta::escalar(QStringLiteral(
                                            "SELECT count(*) FROM velta_pec.registro_abate\n"
                                            " WHERE id_lote_abate = :lote AND CAST(data_abate AS date) = :data"),
                                        {{QStringLiteral("lote"), idLote_}, {QStringLiteral("data"), e_.dataAbate}})
                          .toLongLong();
    e_.quantidade = quantidadeLida_ == 0
                        ? QStringLiteral("-")
                        : QStringLiteral("%1 de %2").arg(quantidadeLida_).arg(quantidadeTotal_);
}

void IdentificacaoAnimal::carregaDiasDoLote() {
    // Emptied even when the grid is off or no lot is selected, so no stale DIAs survive a lot
    // change.
    e_.diasDoLote.clear();
    if (!e_.mostraDiasDoLote || idLote_.isNull())
        return;
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/identificacao_dias_do_lote.sql")));
    c.param(QStringLiteral("lote"), idLote_);
    c.executa();
    while (c.proximo())
        e_.diasDoLote << c.texto(QStringLiteral("numero_dia"));
}

void IdentificacaoAnimal::codigoLido(const QString& codigo) {
    pacoteLeitor(codigo);
}

void IdentificacaoAnimal::pacoteLeitor(const QString& pacote) {
    // While the station waits for F5/F7, packets are dropped without flushing the buffers.
    if (e_.aguardandoCanaleta)
        return;
    // Reader packets are not normalized, unlike typed codes; only the no-tag prefixes are reduced.
    const QString texto = siglaDoLeitor(pacote.trimmed());
    if (!texto.isEmpty()) {
        e_.codigo = texto;
        if (e_.loteAutomatico && !selecionaLoteAutomatico())
            return;
        // The LED is turned off while the reading is processed, and turned back on below if the
        // port is still open.
        e_.leitorAtivo = false;
        processaIdentificacao(texto);
    }
    // Readings that arrived while this one was recorded are dropped.
    if (leitor_ && leitor_->aberta()) {
        leitor_->limpaBuffers();
        e_.leitorAtivo = true;
    }
}

void IdentificacaoAnimal::codigoDigitado(const QString& digitado) {
    if (e_.aguardandoCanaleta)
        return;
    if (e_.loteAutomatico && !selecionaLoteAutomatico())
        return;
    // Same checks as processaIdentificacao, but made before normalization so that a refused code
    // never reaches NormalizaBrinco. In automatic mode the exhausted test is skipped.
    if (idLote_.isNull() || (!e_.loteAutomatico && quantidadeLida_ >= quantidadeTotal_)) {
        mensagem(idLote_.isNull() ? QStringLiteral("Lote Não Selecionado") : QStringLiteral("Lote Esgotado"),
                 Cor::Vermelha, 50);
        e_.codigo.clear();
        e_.manual = false;
        return;
    }
    const auto normalizado = NormalizaBrinco(siglaDoLeitor(digitado.trimmed()), true, SiglasRastreabilidade{},
                                             {e_.dataAbate, empresa_, idLote_});
    // A normalization that gives nothing or an empty text records nothing and shows no message
    // here.
    if (normalizado && !normalizado->isEmpty())
        processaIdentificacao(*normalizado);
}

qint64 IdentificacaoAnimal::gravaAnimal(const QVariant& idDia, const QVariant& idLote, const QString& brinco,
                                        bool manual, qint64 sequenciaInformada) {
    // A requested sequence reaches the record only when the station may change sequences;
    // otherwise 0 is passed. The record id is kept for a later gutter answer.
    PedidoIdentificacao p;
    p.dataAbate = e_.dataAbate;
    p.empresa = empresa_;
    p.tipoSequencia = tipoSequencia();
    p.buscaSequenciaLote = configuracaoLigada(BuscaConfiguracao(QStringLiteral("buscar_seq_rastreabilidade")));
    p.idLoteAbate = idLote;
    p.idDia = idDia;
    p.numeroBrinco = brinco;
    p.manual = manual;
    p.sequenciaInformada = e_.permiteAlterarSeq ? sequenciaInformada : 0;
    const IdentificacaoGravada g = GravaIdentificacao(p);
    ultimoRegistro_ = g.idRegistroAbate;
    e_.sequenciaAbate = QString::number(g.sequencia);
    return g.sequencia;
}

void IdentificacaoAnimal::processaIdentificacao(const QString& texto) {
    // A new reading abandons any tag still waiting for F9.
    esperaF9_ = false;
    if (idLote_.isNull()) {
        mensagem(QStringLiteral("Lote Não Selecionado"), Cor::Vermelha, 50);
        e_.codigo.clear();
        return;
    }
    if (!e_.loteAutomatico && quantidadeLida_ >= quantidadeTotal_) {
        mensagem(QStringLiteral("Lote Esgotado"), Cor::Vermelha, 50);
        e_.codigo.clear();
        return;
    }
    // For untraceable lots only NR and SB-EX are accepted; both "SB" and real tags are refused.
    if (!rastreado_ && texto != QLatin1String("NR") && texto != QLatin1String("SB-EX")) {
        mensagem(QStringLiteral("Lote Não Rastreado! Informe NR ou SB-EX"), Cor::Vermelha, 26);
        e_.codigo.clear();
        return;
    }

    std::optional<DiaEncontrado> dia = diaDoLote(texto, idLote_, e_.dataAbate);
    // The purchase order's other lots are searched only when buscar_seq_rastreabilidade is on.
    if (!dia && configuracaoLigada(BuscaConfiguracao(QStringLiteral("buscar_seq_rastreabilidade"))))
        dia = diaDaOrdem(texto, idOrdem_, e_.dataAbate);

    // The requested F6 sequence is kept before it is reset, so it applies to this record only.
    const qint64 informada = sequenciaInformada_;
    // With a DIA, "already read" means recorded on this slaughter date. Without one, a tag counts
    // as read if any DIA-less record holds it, and no-tag codes never count as duplicates.
    const bool jaLido = dia ? dia->lidoNaData : (!ehSigla(texto) && brincoJaRegistrado(texto));
    if (jaLido) {
        mensagem(QStringLiteral("Brinco já foi lido"), Cor::Vermelha, 50);
        if (e_.manual)
            return;  // a typed F6 number stays for the next animal
        sequenciaInformada_ = 0;
        return;
    }
    sequenciaInformada_ = 0;

    if (dia) {
        // The record takes the DIA's full number and the lot where it was found, so a typed
        // six-character match is stored with the whole DIA number.
        gravaAnimal(dia->idDia, dia->idLote, dia->numero, e_.manual, informada);
        const QString motivo = motivoPreAbate(dia->idDia);
        if (!motivo.isEmpty()) {
            mensagem(QStringLiteral("Desclassificado: ") + motivo, Cor::Verde, 36);
        } else if (classificaCanaleta_) {
            mensagem(QStringLiteral("     Brinco Ok! Desclassifica o Animal?      Tecle <F5> para Sim ou "
                                    "<F7> para Não"),
                     Cor::Verde, 25, true);
            e_.aguardandoCanaleta = true;
        } else {
            mensagem(QStringLiteral("Brinco OK"), Cor::Verde, 50);
        }
        e_.manual = false;
        atualizaQuantidadeLote();
        return;
    }

    // An unknown tag is not recorded yet: it is parked with the current lot until F9. The
    // requested sequence was already reset above, so the F9 record gets 0.
    if (!ehSigla(texto)) {
        esperaF9_ = true;
        brincoF9_ = texto;
        loteF9_ = idLote_;
        mensagem(QStringLiteral("D.I.A. Não Localizado! <F9> Confirma"), Cor::Vermelha, 30);
        return;
    }
    // No-tag codes are recorded without a DIA in the selected lot. SB shows red, NR shows green,
    // and SB-EX asks for gutter classification when that is enabled.
    gravaAnimal(QVariant(), idLote_, texto, e_.manual, informada);
    if (texto == QLatin1String("SB")) {
        mensagem(QStringLiteral("Animal Sem Brinco!"), Cor::Vermelha, 50);
    } else if (texto == QLatin1String("NR")) {
        mensagem(QStringLiteral("Animal Não Rastreado!"), Cor::Verde, 50);
    } else if (classificaCanaleta_) {
        mensagem(QStringLiteral("Animal sem Brinco! Desclassifica o Animal?      Tecle <F5> para Sim ou "
                                "<F7> para Não"),
                 Cor::Verde, 25, true);
        e_.aguardandoCanaleta = true;
    } else {
        mensagem(QStringLiteral("Animal sem Brinco - Exportável!"), Cor::Verde, 36);
    }
    atualizaQuantidadeLote();
    e_.manual = false;
}

void IdentificacaoAnimal::confirmaBrincoSemDia() {
    esperaF9_ = false;
    // Always recorded as manual, into the lot that was selected when the tag was parked, even if
    // the lot has changed since.
    gravaAnimal(QVariant(), loteF9_, brincoF9_, true, 0);
    e_.manual = false;
    mensagem(QStringLiteral("D.I.A. Não Localizado!"), Cor::Vermelha, 50);
    atualizaQuantidadeLote();
}

void IdentificacaoAnimal::respondeCanaleta(bool desclassifica) {
    // The answer goes to ultimoRegistro_, the record just written. Clearing the wait lets other
    // keys and readings through again.
    GravaRespostaCanaleta(ultimoRegistro_, desclassifica);
    mensagem(desclassifica ? QStringLiteral("DESCLASSIFICADO !!!") : QStringLiteral("CLASSIFICADO !!!"),
             Cor::Vermelha, 50);
    e_.aguardandoCanaleta = false;
    e_.codigo.clear();
}

void IdentificacaoAnimal::alteraSequencia() {
    // Ignored unless the parameters allow changing the sequence.
    if (!e_.permiteAlterarSeq)
        return;
    PedidoMensagem pedido;
    pedido.texto = QStringLiteral("Informe a sequência que o lote deve iniciar:          ");
    pedido.pedeSequencia = true;
    pedido.mostraCancelar = true;
    const RespostaMensagem resposta = dialogos().mensagem(pedido);
    if (!resposta.confirmado || resposta.sequencia <= 0)
        return;
    const qint64 informada = resposta.sequencia;
    // Example: if the next sequence is 101, typing 95 is refused with a message naming 101, while
    // typing 150 gives 150 to the next record.
    const qint64 proxima = ProximaSequenciaDoDia(e_.dataAbate, empresa_, tipoSequencia());
    // A number already drawn (the highest one included) would be drawn twice.
    if (informada < proxima) {
        sequenciaInformada_ = 0;
        mensagem(QStringLiteral("Existe uma sequência lida maior ou igual à informada (%1). Neste caso, a "
                                "próxima seq. será a %2.")
                     .arg(informada)
                     .arg(proxima),
                 Cor::Vermelha, 20, true);
        return;
    }
    sequenciaInformada_ = informada;
    mensagem(QStringLiteral("Próxima sequência será a %1.").arg(informada), Cor::Vermelha, 38);
}

void IdentificacaoAnimal::teclaFuncao(int codigo) {
    // F9 is handled before the gutter wait. It confirms a parked tag, or else resubmits the
    // "Código" text as if Enter had been pressed.
    if (codigo == CodigoCampo::F9) {
        if (esperaF9_)
            confirmaBrincoSemDia();
        else
            codigoDigitado(e_.codigo);
        return;
    }
    // While the gutter question is open, only F5 (disqualify) and F7 (classify) act; every other
    // key is dropped.
    if (e_.aguardandoCanaleta) {
        if (codigo == CodigoCampo::F5 || codigo == CodigoCampo::F7)
            respondeCanaleta(codigo == CodigoCampo::F5);
        return;
    }
    switch (codigo) {
        case CodigoCampo::F2:
            // F2 toggles manual marking, and switching it on clears the message box.
            e_.manual = !e_.manual;
            if (e_.manual)
                mensagem({}, Cor::Preta, 50);
            break;
        case CodigoCampo::F3:
            // F3 is ignored in automatic mode, where every reading picks the lot from the scale.
            if (!e_.loteAutomatico)
                pesquisaLote();
            break;
        case CodigoCampo::F4:
            configuraLeitor();
            break;
        case CodigoCampo::F6:
            alteraSequencia();
            break;
        default:
            break;
    }
}
