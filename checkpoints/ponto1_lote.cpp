#include "checkpoints/ponto1_lote.h"

#include "module/consulta.h"

namespace {
// The records of the lot on the slaughter date (:data), or on any date.
const char* const kAbatidosNaData =
    "(SELECT count(*) FROM velta_pec.registro_abate r\n"
    "  WHERE r.id_lote_abate = la.id_lote_abate\n"
    "    AND r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1)";
const char* const kAbatidosSempre =
    "(SELECT count(*) FROM velta_pec.registro_abate r WHERE r.id_lote_abate = la.id_lote_abate)";

// The lots chosen by filtro, with everything the list and the screen show of them. The company
// (:empresa) decides whether leather labels are printed at this checkpoint.
QString sqlLotes(const char* abatidos, const char* filtro) {
    return QStringLiteral(
               "SELECT la.id_lote_abate, la.id_ordem_compra_gado, la.id_lote_abate AS numero_lote,\n"
               "       la.sequencia AS sequencia_lote,\n"
               "       coalesce((SELECT sum(lc.quantidade) FROM velta_pec.lote_abate_curral lc\n"
               "                  WHERE lc.id_lote_abate = la.id_lote_abate), 0) AS quantidade_cabecas,\n"
               "       ") +
           QLatin1String(abatidos) +
           QStringLiteral(
               " AS quantidade_abatida,\n"
               "       velta_pec.pkg_lote_abate__quantidade_sexo(la.id_lote_abate, 'M') AS quantidade_macho,\n"
               "       velta_pec.pkg_lote_abate__quantidade_sexo(la.id_lote_abate, 'F') AS quantidade_femea,\n"
               "       d.sigla AS sigla_destino, efetivo.sigla AS sigla_destino_rebaixada,\n"
               "       coalesce(de.exigencia_cronologia, 0) AS exigencia_cronologia,\n"
               "       de.mes_minimo_cronologia, de.mes_maximo_cronologia, de.motivo_desclass_cronologia,\n"
               "       CASE WHEN coalesce(par.imprimir_etiqueta_couro_p1, 0) = 0 THEN 0\n"
               "            ELSE coalesce(o.imprimir_etiqueta_couro, 0) END AS imprimir_etiqueta_couro,\n"
               "       left(velta_pec.pkg_lote_abate__currais(la.id_lote_abate), 40) AS curral,\n"
               "       left(coalesce(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate),\n"
               "                     velta_pec.pkg_lote_abate__nome_pecuarista(la.id_ordem_compra_gado),\n"
               "                     corretor.nome), 200) AS pecuarista,\n"
               "       left(velta_pec.pkg_lote_abate__procedencia(la.id_lote_abate), 200) AS procedencia,\n"
               "       CASE WHEN la.rastreado = 1 THEN 'RASTR.' ELSE '' END AS descricao_rastreado,\n"
               "       velta_pec.pkg_especie_gado__especie_gado(la.id_lote_abate) AS especie\n"
               "  FROM velta_pec.lote_abate la\n"
               "  JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
               "  LEFT JOIN velta_pec.parametros par ON par.codigo_empresa = CAST(:empresa AS integer)\n"
               "  LEFT JOIN velta_ven.entidade corretor ON corretor.id_entidade = o.id_entidade_acessor\n"
               "  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate\n"
               "  LEFT JOIN LATERAL (SELECT coalesce(velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(\n"
               "                                       0, 0, la.id_lote_abate), d.sigla) AS sigla) efetivo ON true\n"
               "  LEFT JOIN velta_pec.destino_abate de ON de.sigla = efetivo.sigla\n"
               " WHERE ") +
           QLatin1String(filtro) + QStringLiteral("\n ORDER BY la.sequencia, la.id_lote_abate");
}

LinhaLote leLote(const Consulta& c) {
    LinhaLote l;
    l.idLoteAbate = c.valor(QStringLiteral("id_lote_abate"));
    l.idOrdemCompraGado = c.valor(QStringLiteral("id_ordem_compra_gado"));
    l.numeroLote = c.valor(QStringLiteral("numero_lote"));
    l.sequenciaLote = c.valor(QStringLiteral("sequencia_lote"));
    l.quantidadeCabecas = c.inteiro(QStringLiteral("quantidade_cabecas"));
    l.quantidadeAbatida = c.inteiro(QStringLiteral("quantidade_abatida"));
    l.quantidadeMachoRecebimento = c.inteiro(QStringLiteral("quantidade_macho"));
    l.quantidadeFemeaRecebimento = c.inteiro(QStringLiteral("quantidade_femea"));
    l.siglaDestino = c.texto(QStringLiteral("sigla_destino"));
    l.siglaDestinoRebaixada = c.texto(QStringLiteral("sigla_destino_rebaixada"));
    l.exigenciaCronologia = static_cast<int>(c.inteiro(QStringLiteral("exigencia_cronologia")));
    l.mesMinimoCronologia = c.valor(QStringLiteral("mes_minimo_cronologia"));
    l.mesMaximoCronologia = c.valor(QStringLiteral("mes_maximo_cronologia"));
    l.motivoDesclassCronologia = c.texto(QStringLiteral("motivo_desclass_cronologia"));
    l.imprimirEtiquetaCouro = static_cast<qint32>(c.inteiro(QStringLiteral("imprimir_etiqueta_couro")));
    l.curral = c.texto(QStringLiteral("curral"));
    l.pecuarista = c.texto(QStringLiteral("pecuarista"));
    l.procedencia = c.texto(QStringLiteral("procedencia"));
    l.descricaoRastreado = c.texto(QStringLiteral("descricao_rastreado"));
    l.especie = c.texto(QStringLiteral("especie"));
    return l;
}

// One lot of the date, with its records of that date.
std::optional<LinhaLote> loteDoDia(const QVariant& idLote, int empresa, QDate data) {
    Consulta c(sqlLotes(kAbatidosNaData, "la.id_lote_abate = :lote"));
    c.param(QStringLiteral("lote"), idLote).param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    if (!c.abrePrimeira())
        return std::nullopt;
    return leLote(c);
}
}  // namespace

QVector<LinhaLote> PesquisaLotes(int empresa, QDate data) {
    Consulta c(sqlLotes(kAbatidosNaData,
                        "o.codigo_empresa = CAST(:empresa AS integer)\n"
                        "   AND la.data >= CAST(:data AS date) AND la.data < CAST(:data AS date) + 1"));
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    c.executa();
    QVector<LinhaLote> lotes;
    while (c.proximo())
        lotes.append(leLote(c));
    return lotes;
}

std::optional<LinhaLote> LoteDaEscala(int empresa, QDate data, int empresaSequencia) {
    // The ranges first, on the heads alone; the lot's full row only for the lot found.
    Consulta c(QStringLiteral(
        "WITH lotes AS (\n"
        "  SELECT la.id_lote_abate, la.sequencia,\n"
        "         coalesce((SELECT sum(lc.quantidade) FROM velta_pec.lote_abate_curral lc\n"
        "                    WHERE lc.id_lote_abate = la.id_lote_abate), 0) AS cabecas\n"
        "    FROM velta_pec.lote_abate la\n"
        "    JOIN velta_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
        "   WHERE o.codigo_empresa = CAST(:empresa AS integer)\n"
        "     AND la.data >= CAST(:data AS date) AND la.data < CAST(:data AS date) + 1\n"
        "), faixas AS (\n"
        "  SELECT l.id_lote_abate, l.sequencia, l.cabecas,\n"
        "         sum(l.cabecas) OVER (ORDER BY l.sequencia, l.id_lote_abate) AS maxima_seq_lote\n"
        "    FROM lotes l\n"
        "), proxima AS (\n"
        "  SELECT coalesce(max(r.sequencia_abate), 0) + 1 AS sequencia_lida\n"
        "    FROM velta_pec.registro_abate r\n"
        "   WHERE r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1\n"
        "     AND (CAST(:empresa_sequencia AS integer) = 0\n"
        "          OR r.codigo_empresa = CAST(:empresa_sequencia AS integer))\n"
        ")\n"
        "SELECT f.id_lote_abate, f.maxima_seq_lote - f.cabecas + 1 AS minima_seq, f.maxima_seq_lote,\n"
        "       p.sequencia_lida\n"
        "  FROM faixas f CROSS JOIN proxima p\n"
        " WHERE p.sequencia_lida BETWEEN f.maxima_seq_lote - f.cabecas + 1 AND f.maxima_seq_lote\n"
        " ORDER BY f.sequencia, f.id_lote_abate\n"
        " LIMIT 1"));
    c.param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("data"), data)
        .param(QStringLiteral("empresa_sequencia"), empresaSequencia);
    if (!c.abrePrimeira())
        return std::nullopt;
    const QVariant idLote = c.valor(QStringLiteral("id_lote_abate"));
    const qint64 minima = c.inteiro(QStringLiteral("minima_seq"));
    const qint64 maxima = c.inteiro(QStringLiteral("maxima_seq_lote"));
    const qint64 lida = c.inteiro(QStringLiteral("sequencia_lida"));
    std::optional<LinhaLote> lote = loteDoDia(idLote, empresa, data);
    if (lote) {
        lote->minimaSeq = minima;
        lote->maximaSeqLote = maxima;
        lote->sequenciaLida = lida;
    }
    return lote;
}

std::optional<LinhaLote> CarregaLote(const QVariant& idLote, int empresa) {
    if (idLote.isNull())
        return std::nullopt;
    Consulta c(sqlLotes(kAbatidosSempre, "la.id_lote_abate = :lote"));
    c.param(QStringLiteral("lote"), idLote).param(QStringLiteral("empresa"), empresa);
    if (!c.abrePrimeira())
        return std::nullopt;
    return leLote(c);
}

void copiaLote(const LinhaLote& lote, TRegistroAbate& r) {
    r.idOrdemCompraGado = lote.idOrdemCompraGado;
    r.ImprimirEtiquetaCouro = lote.imprimirEtiquetaCouro;
    r.idLoteAbate = lote.idLoteAbate.isNull() ? QVariant(0) : lote.idLoteAbate;
    r.numeroLoteAbate = lote.numeroLote;
    r.quantidadeCbLote = lote.quantidadeCabecas;
    r.quantidadeCbAbatidaLote = lote.quantidadeAbatida;
    r.sequenciaLote = lote.sequenciaLote;
    r.destino.siglaDestinoAbate = lote.siglaDestinoRebaixada;
    r.destino.siglaDestinoRebaixada = lote.siglaDestinoRebaixada;
    r.destino.exigenciaCronologia = lote.exigenciaCronologia;
    r.destino.mesMinimoCronologia = lote.mesMinimoCronologia;
    r.destino.mesMaximoCronologia = lote.mesMaximoCronologia;
    r.destino.motivoDesclassCronologia = lote.motivoDesclassCronologia;
    r.qtdeMachoRecebimento = lote.quantidadeMachoRecebimento;
    r.qtdeFemeaRecebimento = lote.quantidadeFemeaRecebimento;
}

void limpaLote(TRegistroAbate& r) {
    r.idOrdemCompraGado = QVariant();
    r.idLoteAbate = QVariant();
    r.numeroLoteAbate = QVariant();
    r.quantidadeCbLote = 0;
    r.quantidadeCbAbatidaLote = 0;
    r.sequenciaLote = QVariant();
    r.destino = TDestino{};
    r.qtdeMachoRecebimento = 0;
    r.qtdeFemeaRecebimento = 0;
    r.ImprimirEtiquetaCouro = 0;
}

TGta CarregaGta(const QVariant& idLote) {
    // Each GTA once, however many of its items lie in the lot's pens; only the receptions of the
    // lot's own purchase order (a pen also held other orders' animals on other days).
    Consulta c(QStringLiteral(
        "WITH gtas AS (\n"
        "  SELECT DISTINCT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i\n"
        "), por_gta AS (\n"
        "  SELECT g.*, (SELECT count(*) FROM velta_pec.dia d WHERE d.id_gta = g.id_gta) AS quantidade_dia\n"
        "    FROM gtas JOIN velta_pec.gta g ON g.id_gta = gtas.id_gta\n"
        ")\n"
        "SELECT coalesce(sum(faixa1_m), 0) AS faixa1_m, coalesce(sum(faixa2_m), 0) AS faixa2_m,\n"
        "       coalesce(sum(faixa3_m), 0) AS faixa3_m, coalesce(sum(faixa4_m), 0) AS faixa4_m,\n"
        "       coalesce(sum(faixa5_m), 0) AS faixa5_m,\n"
        "       coalesce(sum(faixa1_f), 0) AS faixa1_f, coalesce(sum(faixa2_f), 0) AS faixa2_f,\n"
        "       coalesce(sum(faixa3_f), 0) AS faixa3_f, coalesce(sum(faixa4_f), 0) AS faixa4_f,\n"
        "       coalesce(sum(faixa5_f), 0) AS faixa5_f,\n"
        "       coalesce(sum(quantidade_dia), 0) AS quantidade_dia\n"
        "  FROM por_gta"));
    c.param(QStringLiteral("lote"), idLote.isNull() ? 0 : idLote.toLongLong());
    TGta gta;
    if (!c.abrePrimeira())
        return gta;
    for (int faixa = 0; faixa < 5; ++faixa) {
        const QString n = QString::number(faixa + 1);
        gta.faixaM[faixa] = static_cast<qint32>(c.inteiro(QStringLiteral("faixa") + n + QStringLiteral("_m")));
        gta.faixaF[faixa] = static_cast<qint32>(c.inteiro(QStringLiteral("faixa") + n + QStringLiteral("_f")));
        gta.qtdMacho += gta.faixaM[faixa];
        gta.qtdFemea += gta.faixaF[faixa];
    }
    gta.qtdDIAGTA = c.real(QStringLiteral("quantidade_dia"));
    return gta;
}

QVector<SequenciaGerada> SequenciasGeradas(int empresa, QDate data) {
    Consulta c(QStringLiteral(
        "SELECT r.id_registro_abate, r.sequencia_abate, la.sequencia AS sequencia_lote, r.numero_brinco,\n"
        "       coalesce(nullif(btrim(r.procedencia_calha), ''), d.sigla, '') AS habilitacao,\n"
        "       i.descricao AS idade, r.sexo\n"
        "  FROM velta_pec.registro_abate r\n"
        "  LEFT JOIN velta_pec.lote_abate la ON la.id_lote_abate = r.id_lote_abate\n"
        "  LEFT JOIN velta_pec.destino_abate d ON d.id_destino_abate = la.id_destino_abate\n"
        "  LEFT JOIN velta_pec.idade i ON i.id_idade = r.id_idade\n"
        " WHERE r.codigo_empresa = :empresa\n"
        "   AND r.data_abate >= CAST(:data AS date) AND r.data_abate < CAST(:data AS date) + 1\n"
        " ORDER BY r.id_registro_abate DESC"));
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data"), data);
    c.executa();
    QVector<SequenciaGerada> linhas;
    while (c.proximo()) {
        SequenciaGerada s;
        s.idRegistroAbate = c.valor(QStringLiteral("id_registro_abate"));
        s.sequenciaAbate = c.valor(QStringLiteral("sequencia_abate"));
        s.sequenciaLote = c.valor(QStringLiteral("sequencia_lote"));
        s.brinco = c.texto(QStringLiteral("numero_brinco"));
        s.habilitacao = c.texto(QStringLiteral("habilitacao"));
        s.idade = c.texto(QStringLiteral("idade"));
        s.sexo = c.texto(QStringLiteral("sexo"));
        linhas.append(s);
    }
    return linhas;
}
