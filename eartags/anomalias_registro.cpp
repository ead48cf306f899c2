/*
 * Applies the anomaly and quality-occurrence changes of slaughter records in the velta_pec
 * database. Inclusion and exclusion first run a refusal check (recusaInclusao, recusaExclusao)
 * that returns the first message that applies or an empty string; only when it is empty does a
 * Transacao open to write the history row, keep the DIA-level table and the DIA's flag in step,
 * and run the reprocessing function before confirma. The many-record variants call the single ones
 * silently, count successes and swallow only uniqueness violations. regras_ supplies the switches
 * (downgrade by origin, per-band disqualification) and the lot's destination and id.
 */
#include "eartags/anomalias_registro.h"

#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"

namespace {
const QString kAtencao = QStringLiteral("Atenção!");

// The reason's visibility column of each control point.
QString colunaVisibilidade(const QString& ponto) {
    static const QVector<QPair<QString, QString>> colunas = {
        {QStringLiteral("CUR"), QStringLiteral("visib_curral")},
        {QStringLiteral("CAL"), QStringLiteral("visib_calha")},
        {QStringLiteral("CRO"), QStringLiteral("visib_cronologia")},
        {QStringLiteral("DIF"), QStringLiteral("visib_dif")},
        {QStringLiteral("FIN"), QStringLiteral("visib_classfinal")},
        {QStringLiteral("PH"), QStringLiteral("visib_ph")},
        {QStringLiteral("CAM"), QStringLiteral("visib_camara")},
    };
    // Exact, case-sensitive scan of the point code; an unknown code such as "cur" or an empty one
    // gives an empty column name, which callers treat as no point. pesquisaMotivo trims and
    // upper-cases before calling, recusaInclusao passes the point as given.
    for (const auto& [p, coluna] : colunas)
        if (p == ponto)
            return coluna;
    return {};
}

// The whole-carcass points: inclusion demands band "AB" for them, and exclusion with per-band
// disqualification removes every band. Case-sensitive, and an empty point is false here although
// ExisteAnomalia counts an empty stored point as "CAL".
bool carcacaInteira(const QString& ponto) {
    return ponto == QLatin1String("CUR") || ponto == QLatin1String("CAL") || ponto == QLatin1String("CRO");
}

// The record's result and reason follow its anomalies.
void reprocessaAnomalias(qint64 registro) {
    // Always called last inside the transaction, after the history rows are written or removed, so
    // the function sees the final set of anomalies.
    Consulta(QStringLiteral("SELECT velta_pec.pkg_historico_anomalia__reprocessa_anomalias(:registro)"))
        .param(QStringLiteral("registro"), registro)
        .executa();
}

// Null when the record has no DIA; null toInt() is 0, so the callers' "> 0" tests skip all DIA
// handling.
QVariant idDiaDoRegistro(qint64 registro) {
    return Consulta::escalar(QStringLiteral("SELECT id_dia FROM velta_pec.registro_abate WHERE id_registro_abate = :r"),
                             {{QStringLiteral("r"), registro}});
}
}  // namespace

bool AnomaliasRegistro::ExisteAnomalia(const QString& motivo, const QString& banda, qint64 registro) {
    // The band condition is widened by the stored point. Example: an existing reason X on band "A"
    // at "CAL" blocks X on band "B"; X on band "A" at "PH" blocks only band "A", leaving "B" free.
    return Consulta::escalar(QStringLiteral(
                                 "SELECT count(*) FROM velta_pec.historico_anomalia\n"
                                 " WHERE id_registro_abate = :registro AND motivo_desclassificacao = :motivo\n"
                                 "   AND (banda = :banda OR coalesce(nullif(ponto_controle, ''), 'CAL')\n"
                                 "                          IN ('CUR', 'CAL', 'CRO'))"),
                             {{QStringLiteral("registro"), registro},
                              {QStringLiteral("motivo"), motivo},
                              {QStringLiteral("banda"), banda}})
               .toLongLong() > 0;
}

QString AnomaliasRegistro::CalculaResultadoAnomalia(const QString& brinco, const QString& motivo) const {
    // The destination's row for the reason decides only when it exists and desclassifica is 1; its
    // result then falls back to the reason's own result and finally to "NE".
    Consulta c(QStringLiteral(
        "SELECT dm.desclassifica, coalesce(dm.resultado_classificacao, m.resultado_classificacao, 'NE') AS resultado\n"
        "  FROM velta_pec.destino_abate_motivo dm\n"
        "  JOIN velta_pec.motivo_desclassificacao m ON m.codigo = dm.codigo_motivo\n"
        " WHERE dm.id_destino_abate = :destino AND dm.codigo_motivo = :motivo"));
    c.param(QStringLiteral("destino"), regras_.idDestinoLote).param(QStringLiteral("motivo"), motivo);
    if (c.abrePrimeira() && c.inteiro(QStringLiteral("desclassifica")) == 1)
        return c.texto(QStringLiteral("resultado"));
    // Otherwise the tag decides: a tag equal to siglaNR or siglaSB gives "NR", any other "EX".
    // Example: desclassifica 0 and tag "SB" gives "NR".
    return brinco == regras_.siglaNR || brinco == regras_.siglaSB ? QStringLiteral("NR") : QStringLiteral("EX");
}

QString AnomaliasRegistro::pesquisaMotivo(const QString& ponto) const {
    QString sql = QStringLiteral(
        "SELECT m.codigo AS \"Sigla\", m.descricao AS \"Descrição\"\n"
        "  FROM velta_pec.motivo_desclassificacao m\n"
        " WHERE coalesce(m.ativo, 1) = 1");
    // Without downgrade by origin the point is ignored and all active reasons are offered; with
    // it, an unknown point warns and returns no SQL at all.
    if (regras_.REBAIXAMENTO_PROCEDENCIA == 1) {
        const QString coluna = colunaVisibilidade(ponto.trimmed().toUpper());
        if (coluna.isEmpty()) {
            dialogos().aviso(QStringLiteral("É necessário informar o ponto de controle!"), kAtencao);
            return {};
        }
        // The column name comes from the table above only.
        sql += QStringLiteral("\n   AND coalesce(m.%1, 0) = 1").arg(coluna);
    }
    return sql;
}

// The checks run in order and the first failing one returns its message; empty means the anomaly
// may be written.
QString AnomaliasRegistro::recusaInclusao(qint64 registro, const QString& ponto, const QString& banda,
                                          const QString& motivo) const {
    if (motivo.trimmed().isEmpty())
        return QStringLiteral("Informe um Motivo!");
    const bool rebaixamento = regras_.REBAIXAMENTO_PROCEDENCIA == 1;
    // The visibility column is read only with downgrade on and a known point; otherwise the query
    // selects just the visibility letter.
    const QString visibilidade = rebaixamento ? colunaVisibilidade(ponto) : QString();
    // The column name comes from the table above only.
    Consulta m(QStringLiteral("SELECT coalesce(visibilidade, '') AS visibilidade%1\n"
                              "  FROM velta_pec.motivo_desclassificacao\n"
                              " WHERE codigo = :motivo AND coalesce(ativo, 1) = 1")
                   .arg(visibilidade.isEmpty() ? QString() : QStringLiteral(", coalesce(%1, 0) AS visivel").arg(visibilidade)));
    m.param(QStringLiteral("motivo"), motivo);
    // The reason must exist and be active (ativo null or 1); with downgrade and a known point its
    // column for that point must also be 1.
    if (!m.abrePrimeira() || (rebaixamento && !visibilidade.isEmpty() && m.inteiro(QStringLiteral("visivel")) != 1))
        return QStringLiteral("Motivo não cadastrado ou inativo!");
    // The duplicate test comes before the point tests, so a repeated reason is reported as such
    // even when the point is also missing.
    if (ExisteAnomalia(motivo, banda, registro))
        return QStringLiteral("Este Motivo já foi Informado para esta Sequência de Abate ");
    if (rebaixamento) {
        if (ponto.trimmed().isEmpty())
            return QStringLiteral("É Necessário informar o Ponto de Controle");
        const QString v = m.texto(QStringLiteral("visibilidade"));
        // Curral accepts visibility "A" or "P", every other point "A" or "B". Example: a reason
        // with visibility "P" is refused at "CAL".
        const bool compativel = ponto == QLatin1String("CUR") ? (v == QLatin1String("A") || v == QLatin1String("P"))
                                                              : (v == QLatin1String("A") || v == QLatin1String("B"));
        if (!compativel)
            return QStringLiteral("É Necessário informar um motivo compatível com a visibilidade do Ponto de Controle");
    }
    // Applies whether or not downgrade by origin is on.
    if (carcacaInteira(ponto) && banda != QLatin1String("AB"))
        return QStringLiteral(" Para o Ponto de Controle Curral, Calha ou Cronologia, é necessário informar a banda "
                              "\"AB\" - (Ambas) ");
    // Counts when the record has a typification and some condemnation typification carries this
    // reason; any such count refuses the anomaly.
    const qint64 condenacoes = Consulta::escalar(QStringLiteral(
                                                     "SELECT count(*) FROM velta_pec.registro_abate r\n"
                                                     "  JOIN velta_pec.tipificacao_gado t ON t.condenacao = 1\n"
                                                     "   AND t.motivo_desclassificacao = :motivo\n"
                                                     " WHERE r.id_registro_abate = :registro AND r.id_tipificacao IS NOT NULL"),
                                                 {{QStringLiteral("motivo"), motivo}, {QStringLiteral("registro"), registro}})
                                   .toLongLong();
    if (condenacoes > 0)
        return QStringLiteral("Esta Anomalia não pode ser Inserida!  \r\n Altere a Tipificação");
    return {};
}

bool AnomaliasRegistro::incluiAnomalia(qint64 registro, const QString& ponto, const QString& banda,
                                       const QString& motivoDigitado, bool silencioso) {
    // The reason is trimmed and upper-cased once, so the refusal checks, the result lookup and the
    // insert all use the same code.
    const QString motivo = motivoDigitado.trimmed().toUpper();
    const QString recusa = recusaInclusao(registro, ponto, banda, motivo);
    if (!recusa.isEmpty()) {
        if (!silencioso)
            dialogos().aviso(recusa, kAtencao);
        return false;
    }
    // With per-band disqualification off, every row is stored with band "AB" whatever band the
    // caller gave.
    const QString bandaGravada = regras_.UTILIZA_DESCLASSIFICACAO_BANDA == 0 ? QStringLiteral("AB") : banda;
    // Tag and result are read before the transaction opens; only the writes below are grouped in
    // it.
    const QString brinco = Consulta::escalar(QStringLiteral(
                                                 "SELECT numero_brinco FROM velta_pec.registro_abate WHERE id_registro_abate = :r"),
                                             {{QStringLiteral("r"), registro}})
                               .toString();
    const QString resultado = CalculaResultadoAnomalia(brinco, motivo);
    Transacao transacao;
    // An empty point is stored as "CAL", the same default ExisteAnomalia applies when matching;
    // manual is always 1 for rows written here.
    Consulta(QStringLiteral(
                 "INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
                 "  resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)\n"
                 "VALUES (nextval('velta_pec.sq_historico_anomalia'), :registro, :resultado, :motivo, :ponto,\n"
                 "        :banda, 1)"))
        .param(QStringLiteral("registro"), registro)
        .param(QStringLiteral("resultado"), resultado)
        .param(QStringLiteral("motivo"), motivo)
        .param(QStringLiteral("ponto"), ponto.trimmed().isEmpty() ? QStringLiteral("CAL") : ponto)
        .param(QStringLiteral("banda"), bandaGravada)
        .executa();
    const QVariant idDia = idDiaDoRegistro(registro);
    // Only curral anomalies reach DIA level, and only for a record that has a DIA.
    if (ponto == QLatin1String("CUR") && idDia.toInt() > 0)
        InsereAnomaliaDIA(idDia.toInt(), regras_.idLote, motivo);
    reprocessaAnomalias(registro);
    transacao.confirma();
    return true;
}

// silencioso is true, so refused records show no message and are just not counted. Example: five
// records, one refused and one hitting a uniqueness violation, return 3.
int AnomaliasRegistro::incluiAnomaliaEmVarios(const QVector<qint64>& registros, const QString& ponto,
                                              const QString& banda, const QString& motivo) {
    int incluidas = 0;
    for (qint64 registro : registros) {
        try {
            if (incluiAnomalia(registro, ponto, banda, motivo, true))
                ++incluidas;
        } catch (const ErroBanco& e) {
            // A copy another session wrote meanwhile is skipped; any other failure (the database
            // lost, above all) stops the copy and reaches the operator.
            if (!e.violacaoUnicidade())
                throw;
        }
    }
    return incluidas;
}

QString AnomaliasRegistro::recusaExclusao(qint64 registro, const QString& motivo) const {
    // The typification test covers both sides, id_tipificacao and id_tipificacao_b; the second
    // test refuses when the reason is on a GTA among the lot's received items.
    const qint64 destinoDoMotivo = Consulta::escalar(QStringLiteral(
                                                         "SELECT count(*) FROM velta_pec.registro_abate r\n"
                                                         "  JOIN velta_pec.tipificacao_gado t\n"
                                                         "    ON t.motivo_desclassificacao = :motivo\n"
                                                         "   AND t.id_tipificacao_gado IN (r.id_tipificacao, r.id_tipificacao_b)\n"
                                                         " WHERE r.id_registro_abate = :registro\n"
                                                         "   AND r.id_tipificacao IS NOT NULL"),
                                                     {{QStringLiteral("motivo"), motivo},
                                                      {QStringLiteral("registro"), registro}})
                                     .toLongLong();
    if (destinoDoMotivo > 0)
        return QStringLiteral("Esta Anomalia não pode ser Excluída!  \r\n Altere a Tipificação");
    const qint64 naGta = Consulta::escalar(QStringLiteral(
                                               "SELECT count(*) FROM velta_pec.historico_anomalia_gta hg\n"
                                               " WHERE hg.codigo_motivo = :motivo\n"
                                               "   AND hg.id_gta IN (SELECT i.id_gta\n"
                                               "                       FROM velta_pec.registro_abate r,\n"
                                               "                            velta_pec.pkg_lote_abate__itens_recebidos(r.id_lote_abate) i\n"
                                               "                      WHERE r.id_registro_abate = :registro)"),
                                           {{QStringLiteral("motivo"), motivo}, {QStringLiteral("registro"), registro}})
                             .toLongLong();
    if (naGta > 0)
        return QStringLiteral("Esta Anomalia não pode ser Excluída, pois o lote foi desclassificado na GTA!  \r\n"
                              " Altere a GTA.");
    return {};
}

bool AnomaliasRegistro::excluiAnomalia(qint64 registro, const QString& motivo, const QString& banda) {
    const QString recusa = recusaExclusao(registro, motivo);
    if (!recusa.isEmpty()) {
        dialogos().aviso(recusa, kAtencao);
        return false;
    }
    // Takes the stored point of the matching row, preferring the one on the given band (true sorts
    // first with DESC); empty when no row exists.
    const QString ponto = Consulta::escalar(QStringLiteral(
                                                "SELECT ponto_controle FROM velta_pec.historico_anomalia\n"
                                                " WHERE id_registro_abate = :r AND motivo_desclassificacao = :m\n"
                                                " ORDER BY (banda = :b) DESC LIMIT 1"),
                                            {{QStringLiteral("r"), registro},
                                             {QStringLiteral("m"), motivo},
                                             {QStringLiteral("b"), banda}})
                              .toString();
    // With per-band on, only whole-carcass points delete all bands, other points only the given
    // band; with it off every band goes, as inclusion then stored only "AB".
    const bool todasAsBandas = regras_.UTILIZA_DESCLASSIFICACAO_BANDA == 1 ? carcacaInteira(ponto) : true;
    Transacao transacao;
    const QVariant idDia = idDiaDoRegistro(registro);
    // The DIA-level anomalies of that reason go with it, and the DIA's own flag follows them.
    if (idDia.toInt() > 0)
        ExcluiAnomaliaDIA(idDia.toInt(), motivo);
    // CAST(:todas AS boolean) lets one statement serve both the all-bands and the single-band
    // case.
    Consulta(QStringLiteral(
                 "DELETE FROM velta_pec.historico_anomalia\n"
                 " WHERE id_registro_abate = :registro AND motivo_desclassificacao = :motivo\n"
                 "   AND (CAST(:todas AS boolean) OR banda = :banda)"))
        .param(QStringLiteral("registro"), registro)
        .param(QStringLiteral("motivo"), motivo)
        .param(QStringLiteral("todas"), todasAsBandas)
        .param(QStringLiteral("banda"), banda)
        .executa();
    // A pH or chamber anomaly gone: the half's pH habilitation is classified again.
    const QString pontoMaiusculo = ponto.toUpper();
    // The band becomes 1 for "A", 2 for "B" and 0 for anything else, such as "AB".
    if (pontoMaiusculo == QLatin1String("CAM") || pontoMaiusculo == QLatin1String("PH"))
        Consulta(QStringLiteral("SELECT velta_pec.pkg_registro_abate__classifica_ph(:registro, :banda)"))
            .param(QStringLiteral("registro"), registro)
            .param(QStringLiteral("banda"), banda == QLatin1String("A") ? 1 : banda == QLatin1String("B") ? 2 : 0)
            .executa();
    reprocessaAnomalias(registro);
    transacao.confirma();
    return true;
}

void AnomaliasRegistro::InsereAnomaliaDIA(int idDia, int idLote, const QString& motivo) {
    // The DIA row is inserted only when the DIA has none for this reason, and the DIA's flag and
    // reason are set only when RETURNING yields that new row, so a repeated reason leaves the
    // DIA's reason unchanged. An idLote of 0 is stored as null.
    Consulta(QStringLiteral(
                 "WITH nova AS (\n"
                 "  INSERT INTO velta_pec.historico_anomalia_dia (id_dia, id_lote_abate, codigo_motivo)\n"
                 "  SELECT :dia, nullif(:lote, 0), :motivo\n"
                 "   WHERE NOT EXISTS (SELECT 1 FROM velta_pec.historico_anomalia_dia\n"
                 "                      WHERE id_dia = :dia AND codigo_motivo = :motivo)\n"
                 "  RETURNING id_dia)\n"
                 "UPDATE velta_pec.dia SET desclassificado = 1, motivo_desclassificacao = :motivo\n"
                 " WHERE id_dia IN (SELECT id_dia FROM nova)"))
        .param(QStringLiteral("dia"), idDia)
        .param(QStringLiteral("lote"), idLote)
        .param(QStringLiteral("motivo"), motivo)
        .executa();
}

void AnomaliasRegistro::ExcluiAnomaliaDIA(int idDia, const QString& motivo) {
    Consulta(QStringLiteral("DELETE FROM velta_pec.historico_anomalia_dia WHERE id_dia = :dia AND codigo_motivo = :motivo"))
        .param(QStringLiteral("dia"), idDia)
        .param(QStringLiteral("motivo"), motivo)
        .executa();
    // The DIA's reason becomes its oldest remaining row by id, or null when none is left, and the
    // flag follows. Example: rows X (id 5) and Y (id 8); removing X leaves reason Y and flag 1,
    // removing Y too gives null and 0.
    Consulta(QStringLiteral(
                 "UPDATE velta_pec.dia d\n"
                 "   SET motivo_desclassificacao = (SELECT h.codigo_motivo FROM velta_pec.historico_anomalia_dia h\n"
                 "                                   WHERE h.id_dia = d.id_dia\n"
                 "                                   ORDER BY h.id_historico_anomalia_dia LIMIT 1),\n"
                 "       desclassificado = CASE WHEN EXISTS (SELECT 1 FROM velta_pec.historico_anomalia_dia h\n"
                 "                                            WHERE h.id_dia = d.id_dia) THEN 1 ELSE 0 END\n"
                 " WHERE d.id_dia = :dia"))
        .param(QStringLiteral("dia"), idDia)
        .executa();
}

bool AnomaliasRegistro::incluiOcorrencia(qint64 registro, int idOcorrencia, const QString& banda) {
    // One row per record, code and exact band; an existing row returns false with nothing written.
    const qint64 existe = Consulta::escalar(QStringLiteral(
                                                "SELECT count(*) FROM velta_pec.registro_abate_ocorrencia\n"
                                                " WHERE id_registro_abate = :r AND id_ocorrencia_qualidade = :o\n"
                                                "   AND banda = :b"),
                                            {{QStringLiteral("r"), registro},
                                             {QStringLiteral("o"), idOcorrencia},
                                             {QStringLiteral("b"), banda}})
                              .toLongLong();
    if (existe > 0)
        return false;
    Consulta(QStringLiteral(
                 "INSERT INTO velta_pec.registro_abate_ocorrencia (id_registro_abate, id_ocorrencia_qualidade, banda)\n"
                 "VALUES (:r, :o, :b)"))
        .param(QStringLiteral("r"), registro)
        .param(QStringLiteral("o"), idOcorrencia)
        .param(QStringLiteral("b"), banda)
        .executa();
    return true;
}

// Works like incluiAnomaliaEmVarios: records that already have the occurrence return false and are
// not counted.
int AnomaliasRegistro::incluiOcorrenciaEmVarios(const QVector<qint64>& registros, int idOcorrencia,
                                               const QString& banda) {
    int incluidas = 0;
    for (qint64 registro : registros) {
        try {
            if (incluiOcorrencia(registro, idOcorrencia, banda))
                ++incluidas;
        } catch (const ErroBanco& e) {
            // A copy another session wrote meanwhile is skipped; any other failure (the database
            // lost, above all) stops the copy and reaches the operator.
            if (!e.violacaoUnicidade())
                throw;
        }
    }
    return incluidas;
}

void AnomaliasRegistro::excluiOcorrencia(qint64 registro, int idOcorrencia, const QString& banda) {
    // No refusal check; deleting an absent occurrence simply affects no row.
    Consulta(QStringLiteral("DELETE FROM velta_pec.registro_abate_ocorrencia\n"
                            " WHERE id_registro_abate = :r AND id_ocorrencia_qualidade = :o AND banda = :b"))
        .param(QStringLiteral("r"), registro)
        .param(QStringLiteral("o"), idOcorrencia)
        .param(QStringLiteral("b"), banda)
        .executa();
}

QString AnomaliasRegistro::motivoPrincipal(qint64 registro) {
    // Reasons used by some typification come first, then "B#D.I.A.", then the rest, ties broken by
    // code; no row gives a null value whose toString() is empty.
    return Consulta::escalar(QStringLiteral(
                                 "SELECT h.motivo_desclassificacao FROM velta_pec.historico_anomalia h\n"
                                 " WHERE h.id_registro_abate = :r\n"
                                 " ORDER BY CASE WHEN EXISTS (SELECT 1 FROM velta_pec.tipificacao_gado t\n"
                                 "                             WHERE t.motivo_desclassificacao = h.motivo_desclassificacao)\n"
                                 "               THEN 0 WHEN h.motivo_desclassificacao = 'B#D.I.A.' THEN 1 ELSE 2 END,\n"
                                 "          h.motivo_desclassificacao\n"
                                 " LIMIT 1"),
                             {{QStringLiteral("r"), registro}})
        .toString();
}
