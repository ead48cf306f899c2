/*
 * Reads what the chronology point needs from the database: the company's parameters, the animal's
 * record for a date with its DIA months and band, the slaughter sequence encoded in a label, and
 * the chain of chronology motives a failed window leads to. Each function stands alone.
 * ClassificacaoCronologia loads the parameters first because they choose how records are looked
 * up.
 */
#include "checkpoints/cronologia_consultas.h"

#include "checkpoints/ponto2_consultas.h"
#include "module/consulta.h"
#include "module/sql_recurso.h"

#include <QSet>

ParametrosCronologia CarregaParametrosCronologia(int empresa) {
    ParametrosCronologia p;
    p.defaultCompany = empresa;
    // A failure, or a company without a parameters row, yields the defaults with only the company
    // set: tolerance 0, genus mode 1 and an empty identification method, which the point treats as
    // label mode.
    try {
        Consulta c(QStringLiteral(
            "SELECT modo_desclassificacao_rastreab, metodo_identifica_animal_abate,\n"
            "       utiliza_tolerancia_descl_idade, coalesce(tolerancia_mes, 0) AS tolerancia_mes,\n"
            "       ponto_desclass_cronologia, coalesce(abate_genero_nao_negociado, 1) AS abate_genero_nao_negociado\n"
            "  FROM velta_pec.parametros WHERE codigo_empresa = :empresa"));
        c.param(QStringLiteral("empresa"), empresa);
        if (c.abrePrimeira()) {
            p.modoDesclassificacaoRastreab = c.valor(QStringLiteral("MODO_DESCLASSIFICACAO_RASTREAB"));
            p.metodoIdentificaAnimalAbate = c.texto(QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE"));
            p.utiliza_tolerancia_descl_idade = c.valor(QStringLiteral("UTILIZA_TOLERANCIA_DESCL_IDADE"));
            p.tolerancia_mes = static_cast<int>(c.inteiro(QStringLiteral("TOLERANCIA_MES")));
            p.ponto_desclass_cronologia = c.texto(QStringLiteral("PONTO_DESCLASS_CRONOLOGIA"));
            p.abate_genero_nao_negociado = static_cast<int>(c.inteiro(QStringLiteral("ABATE_GENERO_NAO_NEGOCIADO")));
        }
    } catch (const std::exception&) {
        p = ParametrosCronologia{};
        p.defaultCompany = empresa;
    }
    return p;
}

std::optional<RegistroCronologia> CarregaRegistroCronologia(QDate data, int empresa, const QString& tipo,
                                                            const QString& cracha, qint64 sequencia) {
    Consulta c(sqlRegistroLinha(QStringLiteral("CRONOLOGIA")));
    // The date is passed as midnight of the slaughter day.
    c.param(QStringLiteral("data_abate"), QDateTime(data, QTime(0, 0)));
    c.param(QStringLiteral("codigo_empresa"), empresa);
    c.param(QStringLiteral("tipo"), tipo);
    c.param(QStringLiteral("cracha"), cracha.trimmed());
    c.param(QStringLiteral("sequencia_abate"), sequencia);
    if (!c.abrePrimeira())
        return std::nullopt;
    RegistroCronologia r;
    leRegistroLinha(c, r);
    r.numeroCracha = c.texto(QStringLiteral("CRACHA"));
    r.sexo = c.texto(QStringLiteral("SEXO"));
    r.idEspecie = c.valor(QStringLiteral("ID_ESPECIE"));
    r.ordemNoLote = c.inteiro(QStringLiteral("ORDEM_NO_LOTE"));
    // Without a DIA both DIA fields stay null, and ValidaIdade then compares nothing.
    if (!r.idDIA.isNull()) {
        // The DIA's band is the one its months fall in.
        Consulta dia(QStringLiteral(
            "SELECT d.idade_meses, (SELECT i.id_idade FROM velta_pec.idade i\n"
            "                        WHERE d.idade_meses BETWEEN i.meses_inicio AND i.meses_fim\n"
            "                        ORDER BY i.meses_inicio LIMIT 1) AS id_idade\n"
            "  FROM velta_pec.dia d WHERE d.id_dia = :dia"));
        dia.param(QStringLiteral("dia"), r.idDIA);
        // DIA months that fall in no band leave faixaDIA null. If bands overlap, the one that
        // starts earliest is taken.
        if (dia.abrePrimeira()) {
            r.mesesDIA = dia.valor(QStringLiteral("IDADE_MESES"));
            r.faixaDIA = dia.valor(QStringLiteral("ID_IDADE"));
        }
    }
    return r;
}

std::optional<qint64> sequenciaDaEtiqueta(const QString& etiqueta) {
    // Characters past the twelfth are ignored. The four-character sequence is trimmed before
    // parsing, so "  12" reads as 12.
    if (etiqueta.size() < 12)
        return std::nullopt;
    bool ok = false;
    const qint64 sequencia = etiqueta.left(4).trimmed().toLongLong(&ok);
    if (!ok || !QDate::fromString(etiqueta.mid(4, 8), QStringLiteral("ddMMyyyy")).isValid())
        return std::nullopt;
    return sequencia;
}

QString BuscaMotivoCronologia(const QString& motivo, const QVariant& idDestino, const QVariant& idRegistro,
                              const QVariant& faixaFinal) {
    QString vMotivoRecurssivo = motivo;
    QVariant destino = idDestino;
    // The starting motive counts as visited, so a chain that returns to it also ends.
    QSet<QString> visitados{motivo};
    for (;;) {
        Consulta c(QStringLiteral(
            "SELECT d.motivo_desclass_cronologia, d.id_destino_abate FROM velta_pec.destino_abate d\n"
            " WHERE d.id_destino_abate = velta_pec.pkg_historico_anomalia__retorna_proxima_procedencia(\n"
            "           :registro, 'CRO', :motivo, 0, 'AB', :procedencia)\n"
            "   AND d.exigencia_cronologia = 1 AND d.ativo = 1\n"
            "   AND NOT (CAST(:faixa AS integer) BETWEEN d.mes_minimo_cronologia AND d.mes_maximo_cronologia)"));
        c.param(QStringLiteral("registro"), idRegistro);
        c.param(QStringLiteral("motivo"), vMotivoRecurssivo);
        c.param(QStringLiteral("procedencia"), destino);
        // A null band end is passed as 0.
        c.param(QStringLiteral("faixa"), faixaFinal.toInt());
        // The walk ends when there is no next destination, or when that destination is inactive,
        // needs no chronology or has a window containing the band. If the first step finds
        // nothing, the starting motive is returned.
        if (!c.abrePrimeira())
            break;
        const QString proximo = c.texto(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA"));
        // An empty or repeated motive ends the walk at the last distinct motive.
        if (proximo.isEmpty() || visitados.contains(proximo))
            break;
        visitados.insert(proximo);
        vMotivoRecurssivo = proximo;
        destino = c.valor(QStringLiteral("ID_DESTINO_ABATE"));
    }
    return vMotivoRecurssivo;
}
