/*
 * Database access for the second line checkpoint: its parameters, the next slaughter record still
 * without a badge, and the writes that give that record its badge and its chronology anomaly.
 * Record reads share one resource statement, in which sqlRegistroLinha switches off either the
 * PROXIMO or the CRONOLOGIA block. leRegistroLinha reads the columns both forms return, and
 * ProximoRegistroSemCracha reads the rest. GravaRegistroPonto2 updates a record only while its
 * badge is still Null and reports whether exactly one row changed.
 */
#include "checkpoints/ponto2_consultas.h"

#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/texto_sql.h"
#include "module/sql_recurso.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(logPonto2, "velta.ponto2")

TParametrosPonto2 CarregaParametrosPonto2(int empresa) {
    TParametrosPonto2 p;
    p.defaultCompany = empresa;
    try {
        Consulta c(QStringLiteral(
            "SELECT p.modo_desclassificacao_rastreab, p.metodo_identifica_animal_abate,\n"
            "       p.id_layout_etq_identifica_abate, l.ativo AS layout_ativo, l.novo_layout,\n"
            "       p.ponto_desclass_cronologia, coalesce(p.tolerancia_mes, 0) AS tolerancia_mes\n"
            "  FROM velta_pec.parametros p\n"
            "  LEFT JOIN velta_ven.layout_exp l ON l.id_layout_exp = p.id_layout_etq_identifica_abate\n"
            " WHERE p.codigo_empresa = :empresa"));
        c.param(QStringLiteral("empresa"), empresa);
        // No parameter row returns the defaults with only the company set.
        if (!c.abrePrimeira())
            return p;
        p.modoDesclassificacaoRastreab = c.valor(QStringLiteral("MODO_DESCLASSIFICACAO_RASTREAB"));
        p.metodoIdentificaAnimalAbate = c.texto(QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE"));
        p.idLayoutEtqIdentificaAbate = c.valor(QStringLiteral("ID_LAYOUT_ETQ_IDENTIFICA_ABATE"));
        p.layout_etiqueta_ativo = c.valor(QStringLiteral("LAYOUT_ATIVO"));
        p.novo_layout = c.valor(QStringLiteral("NOVO_LAYOUT"));
        p.ponto_desclass_cronologia = c.texto(QStringLiteral("PONTO_DESCLASS_CRONOLOGIA"));
        // coalesce in the query turns a Null tolerance into 0.
        p.tolerancia_mes = static_cast<int>(c.inteiro(QStringLiteral("TOLERANCIA_MES")));
    } catch (const std::exception& e) {
        qCWarning(logPonto2) << "parametros:" << e.what();
        // On a failure a fresh value is returned, so fields read before the error are not kept.
        TParametrosPonto2 vazio;
        vazio.defaultCompany = empresa;
        return vazio;
    }
    return p;
}

QString sqlRegistroLinha(const QString& bloco) {
    // Only "PROXIMO" keeps the PROXIMO block. Any other name switches PROXIMO off and keeps
    // CRONOLOGIA.
    const QString outro = bloco == QLatin1String("PROXIMO") ? QStringLiteral("CRONOLOGIA") : QStringLiteral("PROXIMO");
    return AlternaBlocosSQL(sqlRecurso(QStringLiteral(":/pontos_controle/registro_linha.sql")), {outro}, false);
}

// Reads only columns present in both forms of the statement.
void leRegistroLinha(Consulta& c, TRegistroLinha& r) {
    r.idRegistroAbate = c.valor(QStringLiteral("ID_REGISTRO_ABATE"));
    r.idOrdemCompraGado = c.valor(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    r.idLoteAbate = c.valor(QStringLiteral("ID_LOTE_ABATE"));
    r.numeroLoteAbate = c.valor(QStringLiteral("NUMERO_LOTE"));
    r.sequenciaLote = c.valor(QStringLiteral("SEQUENCIA_LOTE"));
    r.quantidadeCbLote = c.inteiro(QStringLiteral("QUANTIDADE_CABECAS"));
    r.sequenciaAbate = c.valor(QStringLiteral("SEQUENCIA_ABATE"));
    r.numeroBrinco = c.texto(QStringLiteral("NUMERO_BRINCO"));
    r.idade.idFaixa = c.valor(QStringLiteral("ID_IDADE"));
    r.idade.codigoFaixa = c.valor(QStringLiteral("CODIGO_IDADE"));
    r.idade.faixaInicial = c.valor(QStringLiteral("MESES_INICIO"));
    r.idade.faixaFinal = c.valor(QStringLiteral("MESES_FIM"));
    // A count above zero becomes the flag, and a Null count reads as no anomaly.
    r.idade.existeAnomalia = c.inteiro(QStringLiteral("EXISTE_DESCLASSIFICACAO_IDADE")) > 0;
    r.descricaoRaca = c.texto(QStringLiteral("DESCRICAO_RACA"));
    r.idDIA = c.valor(QStringLiteral("ID_DIA"));
    r.destino.siglaDestinoAbate = c.texto(QStringLiteral("SIGLA"));
    r.destino.exigenciaCronologia = static_cast<int>(c.inteiro(QStringLiteral("EXIGENCIA_CRONOLOGIA")));
    r.destino.mesMinimoCronologia = c.valor(QStringLiteral("MES_MINIMO_CRONOLOGIA"));
    r.destino.mesMaximoCronologia = c.valor(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    r.destino.motivoDesclassCronologia = c.texto(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA"));
    r.destino.idDestinoAbate = c.valor(QStringLiteral("ID_DESTINO_ABATE"));
}

std::optional<TRegistroAbatePonto2> ProximoRegistroSemCracha(QDate data, int empresa) {
    Consulta c(sqlRegistroLinha(QStringLiteral("PROXIMO")));
    // The date is bound as a date-time at midnight.
    c.param(QStringLiteral("data_abate"), QDateTime(data, QTime(0, 0)));
    c.param(QStringLiteral("codigo_empresa"), empresa);
    if (!c.abrePrimeira())
        return std::nullopt;
    TRegistroAbatePonto2 r;
    leRegistroLinha(c, r);
    // These columns belong to the PROXIMO form and are read here, not in leRegistroLinha.
    r.quantidadeCbCrachaLote = c.inteiro(QStringLiteral("QUANTIDADE_CABECAS_CRACHA"));
    r.numeroCracha = c.valor(QStringLiteral("CRACHA"));
    r.sexo = c.valor(QStringLiteral("SEXO"));
    r.idade.meses = c.valor(QStringLiteral("IDADE_MESES"));
    r.idRaca = c.valor(QStringLiteral("ID_RACA"));
    r.sexoExisteAnomalia = c.inteiro(QStringLiteral("EXISTE_DESCLASSIFICACAO_SEXO")) > 0;
    r.racaExisteAnomalia = c.inteiro(QStringLiteral("EXISTE_DESCLASSIFICACAO_RACA")) > 0;
    return r;
}

QString crachaDaSequencia(const QVariant& sequenciaAbate) {
    // Pads to at least four digits: 37 gives "0037", 12345 stays "12345", and a Null gives "0000".
    return QStringLiteral("%1").arg(sequenciaAbate.toLongLong(), 4, 10, QLatin1Char('0'));
}

bool GravaRegistroPonto2(const TRegistroAbatePonto2& r) {
    // cracha IS NULL keeps an already badged record from being overwritten, and
    // ultimo_ponto_atualizado marks the row as last updated here ('CRO').
    Consulta c(QStringLiteral(
        "UPDATE velta_pec.registro_abate\n"
        "   SET cracha = :cracha, sexo = :sexo, id_idade = :idade, id_raca = :raca,\n"
        "       ultimo_ponto_atualizado = 'CRO'\n"
        " WHERE id_registro_abate = :id AND cracha IS NULL"));
    c.param(QStringLiteral("cracha"), r.numeroCracha);
    c.param(QStringLiteral("sexo"), r.sexo);
    c.param(QStringLiteral("idade"), r.idade.idFaixa);
    c.param(QStringLiteral("raca"), r.idRaca);
    c.param(QStringLiteral("id"), r.idRegistroAbate);
    c.executa();
    // False both when the record is missing and when it already has a badge.
    return c.linhasAfetadas() == 1;
}

void GravaDesclassificacaoCronologia(const QVariant& idRegistroAbate, const QString& motivo) {
    // Deleting every row of this motive for the record before inserting means repeated calls leave
    // exactly one such row.
    Consulta apaga(QStringLiteral("DELETE FROM velta_pec.historico_anomalia\n"
                                  " WHERE id_registro_abate = :id AND motivo_desclassificacao = :motivo"));
    apaga.param(QStringLiteral("id"), idRegistroAbate).param(QStringLiteral("motivo"), motivo).executa();
    // Each row takes its id from the sequence and is recorded as 'NE' at 'CRO'.
    Consulta insere(QStringLiteral(
        "INSERT INTO velta_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,\n"
        "    resultado_classificacao, motivo_desclassificacao, ponto_controle)\n"
        "VALUES (nextval('velta_pec.sq_historico_anomalia'), :id, 'NE', :motivo, 'CRO')"));
    insere.param(QStringLiteral("id"), idRegistroAbate).param(QStringLiteral("motivo"), motivo).executa();
}
