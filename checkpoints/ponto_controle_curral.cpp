/*
 * Runs the corral checkpoint: after a lot is chosen for the reading date, each animal's tag
 * arrives from the serial reader, a typed field or a barcode, is matched to a DIA of that lot, and
 * the sex, age band and breed shown are checked against it. atalho_ holds the current step; each
 * input sets it and then AtivaCampo or DesativaCampos moves the focus, repaints the findings and
 * re-enables confirmation. abre must run first, because it sets the company, date, lists and
 * reader. confirma writes one registro_curral row and one history row per raised DIA finding in
 * one transaction, then reloads the lot for the next animal.
 */
#include "checkpoints/ponto_controle_curral.h"

#include "checkpoints/data_digitada.h"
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
// The screen name under which the reader is opened and closed, so fecha releases what abre took.
const QString kTela = QStringLiteral("ponto_controle_curral");

// If age bands overlap, the one starting lowest wins, with ties going to the smallest id, so the
// same months always give the same band.
QVariant faixaPorMeses(const QVariant& meses) {
    if (meses.isNull())
        return {};
    return Consulta::escalar(QStringLiteral("SELECT id_idade FROM velta_pec.idade\n"
                                            " WHERE :meses BETWEEN meses_inicio AND meses_fim\n"
                                            " ORDER BY meses_inicio, id_idade LIMIT 1"),
                             {{QStringLiteral("meses"), meses}});
}

// Only a whole number is looked up: " 3 " queries code 3, while "3a" returns null without a query,
// which ValidaIdade then counts as a mismatch.
QVariant faixaPorCodigo(const QString& codigo) {
    bool numero = false;
    const int c = codigo.trimmed().toInt(&numero);
    if (!numero)
        return {};
    return Consulta::escalar(QStringLiteral("SELECT id_idade FROM velta_pec.idade WHERE codigo_idade = :codigo"),
                             {{QStringLiteral("codigo"), c}});
}

// Null never equals anything, not even another null, so a DIA without band or breed always raises
// that finding. Values are compared as 64-bit integers, so an int 5 and the text "5" match.
bool iguais(const QVariant& a, const QVariant& b) {
    return !a.isNull() && !b.isNull() && a.toLongLong() == b.toLongLong();
}
}  // namespace

PontoControleCurral::PontoControleCurral(DialogosEstacaoLinha& dialogos, QObject* parent)
    : QObject(parent), dialogos_(dialogos) {}

PontoControleCurral::~PontoControleCurral() = default;

void PontoControleCurral::abre() {
    empresa_ = RetornaEmpresa().toInt();
    // Decides whether CalculaSequenciaAbate first tries the lot's own numbering.
    buscaSequencia_ = configuracaoLigada(BuscaConfiguracao(QStringLiteral("buscar_seq_rastreabilidade")));
    // The pens are read on the day before slaughter: today's readings are of tomorrow's lots.
    e_.dataLeitura = DataHoraServidor().date();
    // The breed list and the age legend are reloaded on every opening, so database changes show
    // after reopening.
    e_.racas.clear();
    Consulta racas(QStringLiteral("SELECT id_raca, descricao, codigo_raca FROM velta_pec.raca ORDER BY descricao"));
    racas.executa();
    while (racas.proximo())
        e_.racas.append({racas.valor(0), racas.texto(QStringLiteral("descricao")), racas.valor(2)});
    e_.legendaIdades.clear();
    Consulta idades(QStringLiteral("SELECT codigo_idade, descricao FROM velta_pec.idade ORDER BY codigo_idade"));
    idades.executa();
    while (idades.proximo())
        e_.legendaIdades << idades.valor(0).toString() + QStringLiteral(" - ") + idades.valor(1).toString();

    // The reader is created and connected only once, so reopening the screen never adds a second
    // connection that would handle each packet twice. Packets are handed to fila() rather than
    // processed inside the signal.
    if (!leitor_) {
        leitor_ = new LeitorSerial(this);
        connect(leitor_, &LeitorSerial::pacoteRecebido, this, [this](const QString& texto) {
            fila().executa([this, texto] { pacoteLeitor(texto); });
            emit estadoMudou();
        });
    }
    e_.leitorAtivo = abreLeitorDaTela(*leitor_, kTela, QByteArrayLiteral("\r"));
    // Inicio makes AtivaCampo clear the animal and end on F2, with the tag field waiting.
    atalho_ = CodigoCampo::Inicio;
    AtivaCampo();
}

void PontoControleCurral::fecha() {
    // Only a reader that is open is closed, but the active flag drops either way.
    if (leitor_ && leitor_->aberta())
        fechaLeitorDaTela(*leitor_, kTela);
    e_.leitorAtivo = false;
}

void PontoControleCurral::configuraLeitor() {
    // Before the first abre there is no reader to configure.
    if (!leitor_)
        return;
    ConfiguraLeitorSerial(leitor_);
    e_.leitorAtivo = leitor_->aberta();
}

void PontoControleCurral::teclaFuncao(int codigo) {
    // These keys go through AtivaCampo. F8 only unlocks the date field, and the date typed there
    // arrives later through dataDigitada. Other codes are ignored.
    switch (codigo) {
        case CodigoCampo::F2:
        case CodigoCampo::F3:
        case CodigoCampo::F5:
        case CodigoCampo::F6:
        case CodigoCampo::F7:
        case CodigoCampo::F12:
            atalho_ = codigo;
            AtivaCampo();
            break;
        case CodigoCampo::F8:
            e_.dataEditavel = true;
            e_.campoAtivo = CampoCurral::Data;
            break;
        default:
            break;
    }
}

void PontoControleCurral::dataDigitada(const QString& texto) {
    mudaDataLeitura(::dataDigitada(texto));
}

void PontoControleCurral::alteraDataAbate() {
    // Cancelling the dialog changes nothing, while a value that is not a date falls back to the
    // server's date.
    if (const auto data = pedeDataAbate(dialogos_))
        mudaDataLeitura(data->isValid() ? *data : DataHoraServidor().date());
}

void PontoControleCurral::codigoBarrasManual() {
    if (const auto lido = pedeCodigoBarrasManual(dialogos_))
        pacoteLeitor(*lido);
}

void PontoControleCurral::mudaDataLeitura(QDate data) {
    // Lots and counts belong to a date, so a new valid date drops the chosen lot. A same or
    // invalid date keeps it but still closes the date field and returns to the tag step.
    if (data.isValid() && data != e_.dataLeitura) {
        e_.dataLeitura = data;
        idLote_.clear();
        e_.seqLote.clear();
        e_.quantidade.clear();
        e_.procedencia.clear();
    }
    e_.dataEditavel = false;
    atalho_ = CodigoCampo::Inicio;
    AtivaCampo();
}

// Clears what belongs to one animal and keeps the lot. validar is left alone because it comes from
// the lot's destination. Only the pre-slaughter motive is cleared, since the other four findings
// keep their fixed codes.
void PontoControleCurral::LimpaAnimal() {
    leuBrinco_ = false;
    numeroBrinco_.clear();
    dia_.reset();
    idFaixa_.clear();
    e_.brinco.clear();
    e_.sexo.clear();
    e_.idadeMeses.clear();
    e_.idadeFaixa.clear();
    e_.idRaca.clear();
    for (AchadoCurralItem* a : {&achadoDia_, &achadoSexo_, &achadoIdade_, &achadoRaca_, &achadoPreAbate_})
        a->desclassificado = false;
    achadoPreAbate_.motivo.clear();
}

// Acts on the step in atalho_. The two start steps clear the animal, and ProximoAnimal also
// reloads the lot so the count and sequence include the reading just saved. The F5 to F7 steps act
// only once a tag is read. F12 confirms after the fields are updated.
void PontoControleCurral::AtivaCampo() {
    switch (atalho_) {
        case CodigoCampo::Inicio:
        case CodigoCampo::ProximoAnimal:
            LimpaAnimal();
            if (atalho_ == CodigoCampo::ProximoAnimal && !idLote_.isNull()) {
                CarregaLote(idLote_);
                // With, say, 20 of 20 heads read, the lot shows as closed and confirmation stays
                // disabled.
                if (lidos_ >= cabecas_)
                    e_.mensagem.escreve(QStringLiteral("LOTE ENCERRADO!"), true);
                else
                    e_.mensagem.escreve(QStringLiteral("Aguardando Leitura do BRINCO!"));
            }
            atalho_ = CodigoCampo::F2;
            break;
        case CodigoCampo::F3:
            // Lots are searched by the slaughter date, the day after the reading. Cancelling the
            // dialog keeps the current lot.
            if (const auto lote = dialogos_.escolheLote(PesquisaLotes(empresa_, dataAbateDosLotes()))) {
                CarregaLote(lote->idLoteAbate);
                LimpaAnimal();
                e_.mensagem.escreve(lidos_ >= cabecas_ ? QStringLiteral("LOTE ENCERRADO!")
                                                       : QStringLiteral("Aguardando Leitura do BRINCO!"),
                                    lidos_ >= cabecas_);
            }
            atalho_ = CodigoCampo::F2;
            break;
        case CodigoCampo::F5:
            if (leuBrinco_) {
                // F5 toggles the sex: "F" becomes "M", and anything else, including empty, becomes
                // "F".
                e_.sexo = e_.sexo == QLatin1String("F") ? QStringLiteral("M") : QStringLiteral("F");
                ValidaSexo();
            }
            break;
        case CodigoCampo::F6:
            if (leuBrinco_)
                ValidaIdade();
            break;
        case CodigoCampo::F7:
            if (leuBrinco_)
                ValidaRaca();
            break;
        default:
            break;
    }
    DesativaCampos();
    if (atalho_ == CodigoCampo::F12)
        confirma();
}

void PontoControleCurral::DesativaCampos() {
    // Steps without a field of their own (F3, F12) keep the current focus.
    switch (atalho_) {
        case CodigoCampo::F2: e_.campoAtivo = CampoCurral::Brinco; break;
        case CodigoCampo::F5: e_.campoAtivo = CampoCurral::Sexo; break;
        case CodigoCampo::F6: e_.campoAtivo = CampoCurral::Idade; break;
        case CodigoCampo::F7: e_.campoAtivo = CampoCurral::Raca; break;
        default: break;
    }
    // The waiting hint shows only while the tag field has focus and holds nothing.
    e_.aguardandoBrinco = e_.campoAtivo == CampoCurral::Brinco && e_.brinco.isEmpty();
    PintaAnomalias();
    AtualizaBotaoConfirma();
}

qint64 PontoControleCurral::lidosNaData() const {
    // Counts only this lot's readings on the reading date, so readings of the lot on another date
    // do not fill it.
    return Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta_pec.registro_curral\n"
                                            " WHERE id_lote_abate = :lote AND CAST(data_leitura AS date) = :data"),
                             {{QStringLiteral("lote"), idLote_}, {QStringLiteral("data"), e_.dataLeitura}})
        .toLongLong();
}

void PontoControleCurral::CarregaLote(const QVariant& idLote) {
    const auto lote = ::CarregaLote(idLote, empresa_);
    // A lot that cannot be loaded leaves the previous lot in place.
    if (!lote)
        return;
    idLote_ = lote->idLoteAbate;
    idOrdem_ = lote->idOrdemCompraGado;
    siglaDestino_ = lote->siglaDestino;
    cabecas_ = lote->quantidadeCabecas;
    // lidosNaData, ValidaMotivosDestino and CalculaSequenciaAbate read the members set above, so
    // these calls must come after them.
    lidos_ = lidosNaData();
    e_.seqLote = lote->sequenciaLote.toString();
    e_.quantidade = QStringLiteral("%1 - %2").arg(lidos_).arg(cabecas_);
    e_.procedencia = siglaDestino_;
    ValidaMotivosDestino();
    CalculaSequenciaAbate();
}

void PontoControleCurral::ValidaMotivosDestino() {
    // The pre-slaughter finding is always checked. Each DIA finding is checked only when the
    // destination's row for its motive has desclassifica = 1 and the motive is active, with a null
    // ativo counting as active. Any other result leaves it unchecked.
    achadoPreAbate_.validar = true;
    for (AchadoCurralItem* a : {&achadoDia_, &achadoSexo_, &achadoIdade_, &achadoRaca_}) {
        a->validar = Consulta::escalar(QStringLiteral(
                                           "SELECT dm.desclassifica FROM velta_pec.destino_abate_motivo dm\n"
                                           "  JOIN velta_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate\n"
                                           "  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = dm.codigo_motivo\n"
                                           " WHERE d.sigla = :destino AND dm.codigo_motivo = :motivo\n"
                                           "   AND coalesce(m.ativo, 1) = 1"),
                                       {{QStringLiteral("destino"), siglaDestino_}, {QStringLiteral("motivo"), a->motivo}})
                         .toInt() == 1;
    }
}

void PontoControleCurral::CalculaSequenciaAbate() {
    QVariant seq;
    // With lot numbering on, the lot's highest sequence plus one is used, so 37 gives 38. With
    // none, or only 0, the lot's minimum from the resource query is used, and that query is keyed
    // by the slaughter date.
    if (buscaSequencia_ && !idLote_.isNull()) {
        const QVariant lida = Consulta::escalar(
            QStringLiteral("SELECT max(sequencia) FROM velta_pec.registro_curral WHERE id_lote_abate = :lote"),
            {{QStringLiteral("lote"), idLote_}});
        if (!lida.isNull() && lida.toLongLong() != 0) {
            seq = lida.toLongLong() + 1;
        } else {
            Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/sequencia_abate_lote.sql")));
            c.param(QStringLiteral("empresa"), empresa_)
                .param(QStringLiteral("data"), dataAbateDosLotes())
                .param(QStringLiteral("lote"), idLote_.toInt());
            if (c.abrePrimeira())
                seq = c.inteiro(QStringLiteral("minima_seq"));
        }
    }
    // Otherwise, or when the lot gives nothing, the reading date's highest sequence over all lots
    // plus one is used, or 1 on a date with no readings.
    if (seq.isNull()) {
        const QVariant maior = Consulta::escalar(
            QStringLiteral("SELECT max(sequencia) FROM velta_pec.registro_curral\n"
                           " WHERE CAST(data_leitura AS date) = :data"),
            {{QStringLiteral("data"), e_.dataLeitura}});
        seq = maior.isNull() ? 1 : maior.toLongLong() + 1;
    }
    e_.seqLeitura = seq.toString();
}

void PontoControleCurral::codigoLido(const QString& codigo) {
    ProcessaCodigoLido(codigo);
}

void PontoControleCurral::pacoteLeitor(const QString& texto) {
    ProcessaCodigoLido(texto);
}

void PontoControleCurral::ProcessaCodigoLido(const QString& lido) {
    // Barcodes may carry keys as well as tags. "900000" confirms and F2 to F7 act as the keys, so
    // such texts are never taken as tags.
    e_.mensagem.limpa();
    const QString texto = lido.trimmed().toUpper();
    static const QHash<QString, int> teclas{
        {QStringLiteral("900000"), CodigoCampo::F12}, {QStringLiteral("F2"), CodigoCampo::F2},
        {QStringLiteral("F3"), CodigoCampo::F3},      {QStringLiteral("F5"), CodigoCampo::F5},
        {QStringLiteral("F6"), CodigoCampo::F6},      {QStringLiteral("F7"), CodigoCampo::F7}};
    if (teclas.contains(texto)) {
        teclaFuncao(teclas.value(texto));
        return;
    }
    if (texto.startsWith(QLatin1Char('S')) && !texto.startsWith(QLatin1String("SB"))) {
        atalho_ = CodigoCampo::F5;
        const int n = texto.mid(1).toInt();
        e_.sexo = n == 1 ? QStringLiteral("M") : n == 2 ? QStringLiteral("F") : QString();
        ValidaSexo();
    } else if (texto.startsWith(QLatin1Char('I'))) {
        atalho_ = CodigoCampo::F6;
        // Non-digits convert to 0, so "I05" becomes "5" and "IX" becomes "0".
        e_.idadeFaixa = QString::number(texto.mid(1).toInt());
        ValidaIdade();
    } else if (texto.startsWith(QLatin1Char('R'))) {
        atalho_ = CodigoCampo::F7;
        e_.idRaca = Consulta::escalar(QStringLiteral("SELECT id_raca FROM velta_pec.raca WHERE codigo_raca = :c"),
                                      {{QStringLiteral("c"), texto.mid(1).toInt()}});
        ValidaRaca();
    } else if (atalho_ == CodigoCampo::F2) {
        const auto brinco = NormalizaBrinco(texto, true, SiglasRastreabilidade{},
                                            {dataAbateDosLotes(), empresa_, idLote_});
        if (brinco && !brinco->trimmed().isEmpty()) {
            e_.brinco = *brinco;
            ProcessaBrinco(*brinco);
            // After a tag is accepted, the step moves to sex. A tag already read or refused leaves
            // it on the tag field.
            if (leuBrinco_)
                atalho_ = CodigoCampo::F5;
        }
    }
    DesativaCampos();
}

void PontoControleCurral::brincoDigitado(const QString& texto) {
    // An empty entry or "?" is refused without a lookup.
    if (texto.trimmed().isEmpty() || texto.trimmed() == QLatin1String("?")) {
        e_.mensagem.escreve(QStringLiteral("NÚMERO DO BRINCO INVÁLIDO!"));
        atalho_ = CodigoCampo::F2;
        DesativaCampos();
        return;
    }
    // The step is forced to F2 so the typed text goes down the tag branch, unless it starts with a
    // code prefix.
    atalho_ = CodigoCampo::F2;
    ProcessaCodigoLido(texto);
}

void PontoControleCurral::ProcessaBrinco(const QString& brinco) {
    LimpaAnimal();
    e_.brinco = brinco;
    // A tag needs a chosen lot that still has heads left. Otherwise the tag is shown but not read,
    // and confirmation stays off.
    if (idLote_.isNull()) {
        e_.mensagem.escreve(QStringLiteral("Selecione o Lote para informar o Brinco!"), true);
        return;
    }
    if (lidos_ >= cabecas_) {
        e_.mensagem.escreve(QStringLiteral("Lote Esgotado !"), true);
        return;
    }
    // Matches the full DIA number or its six characters from position 10, only among DIAs whose
    // GTA was received in a pen linked to the lot, and prefers an exact full match. Months come
    // from the stored age or, if that is null, from birth to the reading date as years times 12
    // plus months: 2 years 3 months gives 27.
    Consulta c(QStringLiteral(
        "SELECT d.id_dia, d.sexo, d.id_raca,\n"
        "       coalesce(d.idade_meses, (extract(year FROM age(CAST(:data AS date), d.data_nascimento)) * 12\n"
        "                                + extract(month FROM age(CAST(:data AS date), d.data_nascimento)))) AS meses\n"
        "  FROM velta_pec.dia d\n"
        " WHERE (d.numero_dia = :brinco OR substr(d.numero_dia, 10, 6) = :brinco)\n"
        "   AND EXISTS (SELECT 1 FROM velta_pec.item_recebimento_gado i\n"
        "                 JOIN velta_pec.lote_abate_curral lc ON lc.id_curral = i.id_curral\n"
        "                WHERE i.id_gta = d.id_gta AND lc.id_lote_abate = :lote)\n"
        " ORDER BY d.numero_dia = :brinco DESC LIMIT 1"));
    c.param(QStringLiteral("brinco"), brinco).param(QStringLiteral("lote"), idLote_).param(QStringLiteral("data"), e_.dataLeitura);
    if (c.abrePrimeira()) {
        dia_ = Dia{c.valor(QStringLiteral("id_dia")), c.texto(QStringLiteral("sexo")).trimmed(), {},
                   c.valor(QStringLiteral("meses")), c.valor(QStringLiteral("id_raca"))};
        dia_->idFaixa = faixaPorMeses(dia_->meses);
    }
    numeroBrinco_ = brinco;
    if (dia_) {
        e_.sexo = dia_->sexo;
        e_.idadeMeses = dia_->meses.isNull() ? QString() : QString::number(dia_->meses.toLongLong());
        idFaixa_ = dia_->idFaixa;
        e_.idadeFaixa = idFaixa_.isNull() ? QString()
                                          : Consulta::escalar(QStringLiteral("SELECT codigo_idade FROM velta_pec.idade "
                                                                             "WHERE id_idade = :id"),
                                                              {{QStringLiteral("id"), idFaixa_}})
                                                .toString();
        e_.idRaca = dia_->idRaca;
    }
    CalculaSequenciaAbate();

    // A DIA already read on this date is refused and leuBrinco_ stays false. Otherwise the animal
    // is failed for the DIA's own motive, or "AB" when its GTA is flagged, but only if the lot's
    // destination disqualifies for that motive.
    if (dia_) {
        const bool jaLido = !Consulta::escalar(QStringLiteral("SELECT 1 FROM velta_pec.registro_curral\n"
                                                              " WHERE id_dia = :dia AND CAST(data_leitura AS date) = :data"),
                                               {{QStringLiteral("dia"), dia_->idDia},
                                                {QStringLiteral("data"), e_.dataLeitura}})
                                 .isNull();
        if (jaLido) {
            e_.mensagem.escreve(QStringLiteral("Brinco já foi lido"), true);
            return;
        }
        leuBrinco_ = true;
        const QString motivo = Consulta::escalar(
                                   QStringLiteral(
                                       "SELECT CASE WHEN g.desclassificado = 1 THEN 'AB' ELSE d.motivo_desclassificacao END\n"
                                       "  FROM velta_pec.dia d LEFT JOIN velta_pec.gta g ON g.id_gta = d.id_gta\n"
                                       "  JOIN velta_pec.motivo_desclassificacao m\n"
                                       "    ON m.codigo = CASE WHEN g.desclassificado = 1 THEN 'AB' ELSE d.motivo_desclassificacao END\n"
                                       "  JOIN velta_pec.destino_abate_motivo dm ON dm.codigo_motivo = m.codigo\n"
                                       "  JOIN velta_pec.destino_abate da ON da.id_destino_abate = dm.id_destino_abate\n"
                                       " WHERE d.id_dia = :dia AND (g.desclassificado = 1 OR d.desclassificado = 1)\n"
                                       "   AND dm.desclassifica = 1 AND coalesce(m.ativo, 1) = 1 AND da.sigla = :destino"),
                                   {{QStringLiteral("dia"), dia_->idDia}, {QStringLiteral("destino"), siglaDestino_}})
                                   .toString();
        if (!motivo.isEmpty()) {
            e_.mensagem.escreve(QStringLiteral("Desclassificado: ") + motivo, true);
            achadoPreAbate_.motivo = motivo;
            achadoPreAbate_.desclassificado = true;
            resultado_ = QStringLiteral("NC");
        } else {
            e_.mensagem.escreve(QStringLiteral("Brinco OK"));
            resultado_ = QStringLiteral("OK");
        }
        return;
    }
    // A tag with no DIA raises the DIA finding and fails the animal, yet it can still be
    // confirmed. The duplicate check then uses the tag number among readings without a DIA.
    achadoDia_.desclassificado = true;
    resultado_ = QStringLiteral("NC");
    const bool jaLido = !Consulta::escalar(QStringLiteral("SELECT 1 FROM velta_pec.registro_curral\n"
                                                          " WHERE id_dia IS NULL AND numero_brinco = :brinco\n"
                                                          "   AND CAST(data_leitura AS date) = :data"),
                                           {{QStringLiteral("brinco"), brinco}, {QStringLiteral("data"), e_.dataLeitura}})
                             .isNull();
    if (jaLido) {
        e_.mensagem.escreve(QStringLiteral("Brinco já foi lido"), true);
        return;
    }
    leuBrinco_ = true;
    e_.mensagem.escreve(QStringLiteral("D.I.A. Não Localizado!"));
}

void PontoControleCurral::textoEditado(CampoCurral campo, const QString& texto) {
    // Only stores the text. Validation waits for Enter or a function key.
    if (campo == CampoCurral::Brinco)
        e_.brinco = texto;
    else if (campo == CampoCurral::Idade)
        e_.idadeFaixa = texto;
}

void PontoControleCurral::sexoDigitado(const QString& texto) {
    // Upper-casing lets "m" match a DIA sex of "M".
    e_.sexo = texto.trimmed().toUpper();
    ValidaSexo();
    AtualizaBotaoConfirma();
}

void PontoControleCurral::idadeDigitada(const QString& codigo) {
    e_.idadeFaixa = codigo.trimmed();
    ValidaIdade();
    AtualizaBotaoConfirma();
}

void PontoControleCurral::racaEscolhida(const QVariant& idRaca) {
    e_.idRaca = idRaca;
    ValidaRaca();
    DesativaCampos();
}

void PontoControleCurral::ValidaSexo() {
    // Without a DIA there is nothing to compare, so no sex finding is raised. With one, an empty
    // or different sex is a finding.
    achadoSexo_.desclassificado = dia_ && (e_.sexo.isEmpty() || e_.sexo != dia_->sexo);
    PintaAnomalias();
}

void PontoControleCurral::ValidaIdade() {
    if (!leuBrinco_)
        return;
    // idFaixa_ takes the band of the typed code. An unknown code gives null, which is a finding
    // when a DIA exists, and that null band is what confirma saves.
    idFaixa_ = faixaPorCodigo(e_.idadeFaixa);
    achadoIdade_.desclassificado = dia_ && (idFaixa_.isNull() || !iguais(idFaixa_, dia_->idFaixa));
    PintaAnomalias();
}

void PontoControleCurral::ValidaRaca() {
    // Without a DIA no breed finding is raised. LimpaAnimal resets dia_, so this needs no tag
    // check of its own.
    achadoRaca_.desclassificado = dia_ && (e_.idRaca.isNull() || !iguais(e_.idRaca, dia_->idRaca));
    PintaAnomalias();
}

void PontoControleCurral::PintaAnomalias() {
    // A finding is painted only when the lot's destination checks it. The pre-slaughter finding
    // has no field and is never painted.
    e_.anomalias.clear();
    const QPair<CampoCurral, const AchadoCurralItem*> itens[] = {{CampoCurral::Brinco, &achadoDia_},
                                                                 {CampoCurral::Sexo, &achadoSexo_},
                                                                 {CampoCurral::Idade, &achadoIdade_},
                                                                 {CampoCurral::Raca, &achadoRaca_}};
    for (const auto& [campo, item] : itens)
        if (item->validar && item->desclassificado)
            e_.anomalias.insert(campo);
}

void PontoControleCurral::AtualizaBotaoConfirma() {
    // Findings do not block confirmation. Only the lot, a read tag and remaining heads are
    // required.
    e_.confirmaHabilitado = !idLote_.isNull() && leuBrinco_ && lidos_ < cabecas_;
}

void PontoControleCurral::confirma() {
    // Without a lot the focus goes to the lot step, and without a tag it goes to the tag field.
    if (idLote_.isNull() || !leuBrinco_) {
        const bool semLote = idLote_.isNull();
        e_.mensagem.escreve(semLote ? QStringLiteral("Selecione o LOTE para poder CONFIRMAR!")
                                    : QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"));
        atalho_ = semLote ? CodigoCampo::F3 : CodigoCampo::F2;
        e_.campoAtivo = semLote ? CampoCurral::Lote : CampoCurral::Brinco;
        return;
    }
    // Any sex, age or breed finding fails the animal, whether or not the destination checks it.
    if (achadoSexo_.desclassificado || achadoIdade_.desclassificado || achadoRaca_.desclassificado)
        resultado_ = QStringLiteral("NC");
    try {
        Transacao transacao;
        // The reading sequence is drawn behind the date's lock: two corral stations never share one.
        Consulta(QStringLiteral("SELECT velta_pec.pkg_registro_curral__bloqueia_numeracao(:data)"))
            .param(QStringLiteral("data"), e_.dataLeitura)
            .executa();
        // Recomputed after the lock so the sequence counts readings that other stations committed
        // meanwhile.
        CalculaSequenciaAbate();
        Consulta proximo(QStringLiteral("SELECT nextval('velta_pec.sq_registro_curral')"));
        proximo.abrePrimeira();
        const qint64 id = proximo.valor(0).toLongLong();
        Consulta(QStringLiteral(
                     "INSERT INTO velta_pec.registro_curral (id_registro_curral, id_lote_abate, id_dia,\n"
                     "  numero_brinco, data_leitura, usuario_leitura, sexo, id_raca, id_idade, idade_meses,\n"
                     "  resultado_classificacao, sequencia)\n"
                     "VALUES (:id, :lote, :dia, :brinco, :data, current_user, :sexo, :raca, :idade, :meses,\n"
                     "        :resultado, :sequencia)"))
            .param(QStringLiteral("id"), id)
            .param(QStringLiteral("lote"), idLote_)
            .param(QStringLiteral("dia"), dia_ ? dia_->idDia : QVariant())
            .param(QStringLiteral("brinco"), numeroBrinco_)
            .param(QStringLiteral("data"), e_.dataLeitura)
            .param(QStringLiteral("sexo"), e_.sexo.isEmpty() ? QVariant() : QVariant(e_.sexo))
            .param(QStringLiteral("raca"), e_.idRaca)
            .param(QStringLiteral("idade"), idFaixa_)
            .param(QStringLiteral("meses"), e_.idadeMeses.isEmpty() ? QVariant() : QVariant(e_.idadeMeses.toInt()))
            .param(QStringLiteral("resultado"), resultado_)
            .param(QStringLiteral("sequencia"), e_.seqLeitura.toLongLong())
            .executa();
        // Each raised DIA finding adds a history row under this reading's result, whether or not
        // the destination checks it. The pre-slaughter motive affects only resultado_.
        for (const AchadoCurralItem* a : {&achadoDia_, &achadoSexo_, &achadoIdade_, &achadoRaca_}) {
            if (!a->desclassificado)
                continue;
            Consulta(QStringLiteral("INSERT INTO velta_pec.historico_anomalia_curral\n"
                                    "  (id_registro_curral, resultado_classificacao, motivo_desclassificacao)\n"
                                    "VALUES (:id, :resultado, :motivo)"))
                .param(QStringLiteral("id"), id)
                .param(QStringLiteral("resultado"), resultado_)
                .param(QStringLiteral("motivo"), a->motivo)
                .executa();
        }
        transacao.confirma();
        e_.mensagem.escreve(QStringLiteral("CONFIRMADO!"));
    } catch (const std::exception& erro) {
        // On failure the error text is shown and the code still moves on to the next animal.
        dialogos().aviso(QStringLiteral("Problemas ao salvar dados.\r") + QString::fromUtf8(erro.what()),
                         QStringLiteral(".:: Advertência ::."));
    }
    // AtivaCampo overwrites the message when reloading the lot, so a successful confirmation
    // message is put back afterwards.
    const LinhasMensagem mensagem = e_.mensagem;
    atalho_ = CodigoCampo::ProximoAnimal;
    AtivaCampo();
    if (mensagem.mensagem == QLatin1String("CONFIRMADO!"))
        e_.mensagem = mensagem;
}
