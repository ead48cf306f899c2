/*
 * Database lookups for the first line checkpoint. They cover the DIA behind a tag, age bands by
 * code or by months, repeated readings, pre-slaughter disqualifications, motive rules per
 * destination, sex counts per lot, pen records, the slaughter line, and repeated badges or RFIDs.
 * Several statements come from resource files, some with a block switched off by AlternaBlocosSQL.
 * Answers are mapped into the model's structs, with ids turned into integer-or-Null variants by
 * the private helpers. CarregaRegrasMotivos takes a connection, and its callers here use the
 * default one.
 */
#include "checkpoints/ponto1_consultas_animal.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"
#include "module/texto_sql.h"

#include <QStringList>

namespace {
// A missing lot becomes 0 in every lot parameter below.
int loteOuZero(const QVariant& idLote) {
    return idLote.isNull() ? 0 : idLote.toInt();
}

// Null stays Null, and any other value becomes a 64-bit integer.
QVariant inteiroOuNulo(const QVariant& valor) {
    return valor.isNull() ? QVariant() : QVariant(valor.toLongLong());
}

// The age band statement without the given block.
QString sqlFaixa(const QString& semBloco) {
    // FaixaIdadePorCodigo drops the "POR_MESES" block and FaixaIdadePorMeses drops "POR_CODIGO",
    // so each drops the block named for the other lookup.
    return AlternaBlocosSQL(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_faixa_idade.sql")),
                            {semBloco}, false);
}

std::optional<FaixaIdade> leFaixa(Consulta& c) {
    // Only the first row is read; when there is no row, the result is nothing.
    if (!c.abrePrimeira())
        return std::nullopt;
    return FaixaIdade{inteiroOuNulo(c.valor(QStringLiteral("id_idade"))),
                      inteiroOuNulo(c.valor(QStringLiteral("codigo_idade"))),
                      inteiroOuNulo(c.valor(QStringLiteral("meses_inicio"))),
                      inteiroOuNulo(c.valor(QStringLiteral("meses_fim")))};
}
}  // namespace

TDia VerificaDia(const QVariant& idLote, const QString& brinco, int cadastrarGtaLoteAbate) {
    TDia dia;
    // A blank tag returns a default TDia without a query, and so does a tag that finds no row.
    if (brinco.trimmed().isEmpty())
        return dia;
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_dia_do_brinco.sql")));
    c.mantemPreparada();
    // The tag is trimmed, modo passes cadastrarGtaLoteAbate as given, and a Null lot is sent as 0.
    c.param(QStringLiteral("brinco"), brinco.trimmed())
        .param(QStringLiteral("modo"), cadastrarGtaLoteAbate)
        .param(QStringLiteral("lote"), loteOuZero(idLote));
    if (!c.abrePrimeira())
        return dia;
    dia.idDIA = inteiroOuNulo(c.valor(QStringLiteral("id_dia")));
    dia.sexo = c.valor(QStringLiteral("sexo"));
    dia.idade.meses = inteiroOuNulo(c.valor(QStringLiteral("meses")));
    dia.Raca.idRaca = inteiroOuNulo(c.valor(QStringLiteral("id_raca")));
    dia.Raca.descricao = c.texto(QStringLiteral("raca"));
    // The band comes from the DIA's months; Null months, or months in no band, leave the id and
    // code unset.
    if (const auto faixa = FaixaIdadePorMeses(dia.idade.meses)) {
        dia.idade.idFaixa = faixa->idFaixa;
        dia.idade.codigoFaixa = faixa->codigoFaixa;
    }
    return dia;
}

std::optional<FaixaIdade> FaixaIdadePorCodigo(const QString& codigo) {
    bool numero = false;
    // Only a code that parses as an integer after trimming reaches the database, so "" or "1A"
    // give nothing.
    const int valor = codigo.trimmed().toInt(&numero);
    if (!numero)
        return std::nullopt;
    Consulta c(sqlFaixa(QStringLiteral("POR_MESES")));
    c.mantemPreparada();
    c.param(QStringLiteral("codigo"), valor);
    return leFaixa(c);
}

std::optional<FaixaIdade> FaixaIdadePorMeses(const QVariant& meses) {
    // Null months give nothing, without a query.
    if (meses.isNull())
        return std::nullopt;
    Consulta c(sqlFaixa(QStringLiteral("POR_CODIGO")));
    c.mantemPreparada();
    c.param(QStringLiteral("meses"), meses.toLongLong());
    return leFaixa(c);
}

bool IdadeCadastrada(const QString& codigo) {
    // It uses the same parse rule, so a non-numeric code is never reported as registered.
    return FaixaIdadePorCodigo(codigo).has_value();
}

bool BrincoJaLido(QDate data, const QVariant& idLote, const QVariant& idDia, const QString& brinco,
                  const TSiglaRastreabilidade& siglas) {
    const QString sql = sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_brinco_ja_lido.sql"));
    // With a DIA, the statement without the "POR_BRINCO" block is used and the DIA id is passed.
    // Without one, the tag and the three no-tag codes are passed instead. Either scalar is read as
    // a bool.
    if (!idDia.isNull()) {
        return Consulta::escalar(AlternaBlocosSQL(sql, {QStringLiteral("POR_BRINCO")}, false),
                                 {{QStringLiteral("data"), data},
                                  {QStringLiteral("lote"), loteOuZero(idLote)},
                                  {QStringLiteral("dia"), idDia.toLongLong()}})
            .toBool();
    }
    return Consulta::escalar(AlternaBlocosSQL(sql, {QStringLiteral("POR_DIA")}, false),
                             {{QStringLiteral("data"), data},
                              {QStringLiteral("lote"), loteOuZero(idLote)},
                              {QStringLiteral("brinco"), brinco},
                              {QStringLiteral("sigla_nr"), siglas.NR},
                              {QStringLiteral("sigla_sb"), siglas.SB},
                              {QStringLiteral("sigla_sb_ex"), siglas.SB_EX}})
        .toBool();
}

DesclassificacaoPreAbate DesclassificacoesPreAbate(const QVariant& idLote, const QVariant& idDia,
                                                   const QString& siglaDestino) {
    DesclassificacaoPreAbate resultado;
    // Without a DIA the result is empty and no query runs.
    if (idDia.isNull())
        return resultado;
    Consulta c(
        sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_desclassificacoes_pre_abate.sql")));
    c.mantemPreparada();
    c.param(QStringLiteral("dia"), idDia.toLongLong())
        .param(QStringLiteral("lote"), loteOuZero(idLote))
        .param(QStringLiteral("destino"), siglaDestino)
        .executa();
    QStringList descricoes;
    while (c.proximo()) {
        // Each row becomes an item already marked as validated and disqualified, carrying its
        // motive code and classification result.
        TAnomaliaItem item;
        item.siglaMotivo = c.texto(QStringLiteral("codigo"));
        item.resultadoClassificacao = c.texto(QStringLiteral("resultado_classificacao"));
        item.validar = true;
        item.desclassificado = true;
        resultado.itens.append(item);
        descricoes << c.texto(QStringLiteral("descricao")).trimmed();
    }
    // Example: descriptions "A" and "B" give "A, B", and the joined text is cut to 100 characters.
    resultado.descricoes = descricoes.join(QStringLiteral(", ")).left(100);
    return resultado;
}

RegrasMotivos CarregaRegrasMotivos(const QStringList& motivos, const QString& siglaDestino,
                                   const QSqlDatabase& banco) {
    // The codes travel as one text split by a control character no code contains.
    const QChar separador(0x1f);
    Consulta q(
        conexaoOuPrincipal(banco),
        QStringLiteral(
            "SELECT m.codigo, m.resultado_classificacao,\n"
            "       (SELECT dm.desclassifica FROM velta_pec.destino_abate_motivo dm\n"
            "          JOIN velta_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate\n"
            "         WHERE dm.codigo_motivo = m.codigo AND d.sigla = :destino\n"
            "           AND d.tipo_destino = 'P' AND coalesce(m.ativo, 1) = 1) AS desclassifica\n"
            "  FROM velta_pec.motivo_desclassificacao m\n"
            " WHERE m.codigo = ANY (string_to_array(:motivos, chr(31)))"));
    q.mantemPreparada();
    // Example: two codes travel as one text joined by chr(31) and are split back by
    // string_to_array.
    q.param(QStringLiteral("destino"), siglaDestino)
        .param(QStringLiteral("motivos"), motivos.join(separador))
        .executa();
    // Only codes found in motivo_desclassificacao get an entry, so a caller's value() on a missing
    // code yields a default-constructed RegraMotivo.
    RegrasMotivos regras;
    while (q.proximo()) {
        RegraMotivo regra;
        // The subquery is Null when the destination has no rule or the motive is inactive;
        // desclassifica then stays empty, so "no rule" can be told from "does not disqualify".
        if (!q.nulo(QStringLiteral("desclassifica")))
            regra.desclassifica = q.inteiro(QStringLiteral("desclassifica")) == 1;
        if (!q.nulo(QStringLiteral("resultado_classificacao")))
            regra.resultado = q.texto(QStringLiteral("resultado_classificacao"));
        regras.insert(q.texto(QStringLiteral("codigo")), regra);
    }
    return regras;
}

std::optional<bool> DesclassificaParaDestino(const QString& codigoMotivo,
                                             const QString& siglaDestino) {
    // This is a single-code lookup, empty when the code or its rule for the destination is absent.
    return CarregaRegrasMotivos({codigoMotivo}, siglaDestino).value(codigoMotivo).desclassifica;
}

bool MotivoDesclassifica(const QString& codigoMotivo, const QString& siglaDestino) {
    // An empty code or destination answers false without a query, and an absent rule also counts
    // as false.
    if (codigoMotivo.isEmpty() || siglaDestino.isEmpty())
        return false;
    return DesclassificaParaDestino(codigoMotivo, siglaDestino).value_or(false);
}

ContagemSexo AnimaisAbatidosPorSexo(const QVariant& idLote) {
    Consulta c(
        QStringLiteral("SELECT count(*) FILTER (WHERE r.sexo = 'M') AS machos,\n"
                       "       count(*) FILTER (WHERE r.sexo = 'F') AS femeas\n"
                       "  FROM velta_pec.registro_abate r WHERE r.id_lote_abate = :lote"));
    c.mantemPreparada();
    // Records of the lot are counted by stored sex, with a Null lot counted as lot 0. If no row
    // comes back, both counts keep ContagemSexo's defaults.
    c.param(QStringLiteral("lote"), loteOuZero(idLote));
    ContagemSexo contagem;
    if (c.abrePrimeira()) {
        contagem.machos = c.inteiro(QStringLiteral("machos"));
        contagem.femeas = c.inteiro(QStringLiteral("femeas"));
    }
    return contagem;
}

std::optional<AchadoCurral> VerificaDiaCurral(const QVariant& idLote, const QString& brinco) {
    if (brinco.trimmed().isEmpty())
        return std::nullopt;
    // The tag matches either the whole DIA number or its characters 10 to 15. An exact match sorts
    // first, then the latest pen record, and only that one row is read.
    Consulta c(QStringLiteral(
        "SELECT rc.sexo, rc.id_idade, i.codigo_idade::integer AS codigo_idade, rc.id_raca\n"
        "  FROM velta_pec.registro_curral rc\n"
        "  JOIN velta_pec.dia d ON d.id_dia = rc.id_dia\n"
        "  LEFT JOIN velta_pec.idade i ON i.id_idade = rc.id_idade\n"
        " WHERE rc.id_lote_abate = :lote\n"
        "   AND (d.numero_dia = :brinco OR substr(d.numero_dia, 10, 6) = :brinco)\n"
        " ORDER BY d.numero_dia = :brinco DESC, rc.id_registro_curral DESC\n"
        " LIMIT 1"));
    c.mantemPreparada();
    c.param(QStringLiteral("lote"), loteOuZero(idLote))
        .param(QStringLiteral("brinco"), brinco.trimmed());
    if (!c.abrePrimeira())
        return std::nullopt;
    return AchadoCurral{c.valor(QStringLiteral("sexo")),
                        inteiroOuNulo(c.valor(QStringLiteral("id_idade"))),
                        inteiroOuNulo(c.valor(QStringLiteral("codigo_idade"))),
                        inteiroOuNulo(c.valor(QStringLiteral("id_raca")))};
}

QVariant LinhaAbateDaRaca(const QVariant& idRaca) {
    // It returns the breed's own line when there is one, else the line with padrao = 1, else Null.
    // A Null breed is sent as 0.
    return inteiroOuNulo(Consulta::escalar(
        QStringLiteral(
            "SELECT coalesce(\n"
            "  (SELECT l.id_linha_abate FROM velta_pec.raca r\n"
            "     JOIN velta_pec.linha_abate l ON l.id_linha_abate = r.id_linha_abate\n"
            "    WHERE r.id_raca = :raca),\n"
            "  (SELECT l.id_linha_abate FROM velta_pec.linha_abate l WHERE l.padrao = 1))"),
        {{QStringLiteral("raca"), idRaca.isNull() ? 0 : idRaca.toLongLong()}}));
}

bool CrachaJaLido(QDate data, int empresa, const QString& cracha) {
    // The badge is trimmed and compared with parte_cracha of each stored badge of that company and
    // date.
    return Consulta::escalar(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM velta_pec.registro_abate r\n"
                              "  WHERE r.codigo_empresa = :empresa AND r.data_abate = :data\n"
                              "    AND velta_pec.parte_cracha(r.cracha) = :cracha)"),
               {{QStringLiteral("empresa"), empresa},
                {QStringLiteral("data"), data},
                {QStringLiteral("cracha"), cracha.trimmed()}})
        .toBool();
}

bool RfidJaLidoNoLote(const QVariant& idLote, const QString& rfid) {
    // The RFID is compared as given, without trimming, within the lot (lot 0 when Null).
    return Consulta::escalar(
               QStringLiteral("SELECT EXISTS (SELECT 1 FROM velta_pec.registro_abate r\n"
                              "  WHERE r.id_lote_abate = :lote AND r.tag_rfid = :rfid)"),
               {{QStringLiteral("lote"), loteOuZero(idLote)}, {QStringLiteral("rfid"), rfid}})
        .toBool();
}
