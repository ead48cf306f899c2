/*
 * Turns the current row of a ConjuntoDados into a JSON object by way of a field map. Each map
 * entry names a query column, a JSON member and a type; adicionaMembro looks the column up,
 * converts its value for that type and appends it to an ObjetoJson in map order. Each Mapa
 * function builds its operation's map once, as a function-local static. DataSetParaJSON writes one
 * row, and DataSetParaJSONArray walks all the rows, leaving the data set's cursor past its last
 * row.
 */
#include "ecotrace/mapas_json.h"

#include "module/conjunto_dados.h"
#include "ecotrace/json_ordenado.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet,
                                   TJSONTipoCampo ATipoDoCampoJSon, const QString& ANomeColunaAPI)
    : FNomeColunaDataSet(ANomeColunaDataSet),
      FNomeColunaAPI(ANomeColunaAPI),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {}

namespace {

using T = TJSONTipoCampo;

// The column name is stored both as the pair's key and inside the entry. Entries keep the list's
// order, which becomes the order the members are sent in. A column that repeats, such as " ",
// keeps one entry for each time it appears.
MapaCampos monta(std::initializer_list<std::tuple<const char*, const char*, T>> entradas) {
    MapaCampos mapa;
    for (const auto& [coluna, membro, tipo] : entradas) {
        const QString c = QString::fromUtf8(coluna);
        mapa.append({c, TDeDadosParaJSON(c, tipo, QString::fromUtf8(membro))});
    }
    return mapa;
}

// These are the integer column kinds. A tpNumeric member read from one of them is written without
// a decimal part.
bool colunaInteira(TipoCampo tipo) {
    return tipo == TipoCampo::Inteiro8 || tipo == TipoCampo::Inteiro16 ||
           tipo == TipoCampo::Inteiro32 || tipo == TipoCampo::Inteiro64;
}

qint64 comoInteiro(const QVariant& v) {
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return std::llround(v.toDouble());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : std::llround(v.toDouble());
}

// A date or date-time value of a column: typed values as they are, texts in the forms the
// module writes ("dd/mm/yyyy", ISO).
QDateTime comoDataHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString t = v.toString().trimmed();
    // The day-first forms are tried before ISO, the longer form first, so a text that has a time
    // keeps it and a bare dd/MM/yyyy reads as the start of that day.
    for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    // ISO with milliseconds is tried next, then a bare ISO date at midnight. When nothing parses,
    // the result is invalid and adicionaMembro sends the original text instead.
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate).startOfDay();
    return d;
}

void adicionaMembro(ObjetoJson& objeto, const TDeDadosParaJSON& entrada,
                    const ConjuntoDados& dados) {
    const QString& membro = entrada.NomeColunaAPI();
    // A column the data set lacks, such as " ", gives a null value. The member still appears, in
    // its type's empty form: "" for text, 0 for numbers, false for booleans and null for dates.
    const int coluna = dados.indice(entrada.NomeColunaDataSet());
    const QVariant v = coluna >= 0 ? dados.valor(coluna) : QVariant();
    switch (entrada.TipoDoCampoJSON()) {
        case T::tpString:
            objeto.texto(membro, v.isNull() ? QString() : v.toString());
            break;
        case T::tpNumeric:
            // With no column the column kind is unknown, so the double branch runs. A null value
            // gives 0.0, which numeroJson prints as 0; a weight of 250.5 prints as 250.5.
            if (coluna >= 0 && colunaInteira(dados.tipo(coluna)))
                objeto.inteiro(membro, comoInteiro(v));
            else
                objeto.numero(membro, v.isNull() ? 0.0 : v.toDouble());
            break;
        case T::tpInteger:
            objeto.inteiro(membro, comoInteiro(v));
            break;
        case T::tpBoolean:
            objeto.logico(membro, !v.isNull() && v.toBool());
            break;
        case T::tpDate:
        case T::tpDateTime: {
            // A null or blank date is sent as JSON null rather than as an empty string.
            if (v.isNull() || v.toString().trimmed().isEmpty()) {
                objeto.nulo(membro);
                break;
            }
            const QDateTime d = comoDataHora(v);
            // tpDate keeps only yyyy-MM-dd. tpDateTime adds the time with milliseconds and no zone
            // suffix.
            if (!d.isValid())
                objeto.texto(membro, v.toString());
            else if (entrada.TipoDoCampoJSON() == T::tpDate)
                objeto.texto(membro, d.toString(QStringLiteral("yyyy-MM-dd")));
            else
                objeto.texto(membro, d.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
            break;
        }
        // tpMoney adds no member at all, so an entry of this kind is left out of the object.
        case T::tpMoney:
            break;
    }
}

}  // namespace

// Function-local statics are built on the first call and shared afterwards. C++11 makes that first
// initialisation thread-safe.
const MapaCampos& MapaCorrelacionamento() {
    static const MapaCampos mapa = monta({
        {"data_abate", "v_dt_abate", T::tpDate},
        {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", T::tpString},
        {"st_forn_ie", "v_forn_ie", T::tpString},
        {"forn_nfs", "v_forn_nfes", T::tpString},
        {"nr_lote_abate", "v_nr_lote_abate", T::tpString},
        {"nr_sequencial", "v_nr_sequencial", T::tpInteger},
        {"nr_sequencial_final", "v_nr_sequencial_final", T::tpInteger},
        {"id_escala_abate", "v_nr_escala_abate", T::tpInteger},
    });
    return mapa;
}

// id_destino_mercado is tpNumeric, so it is written as an integer only when its column has an
// integer kind; otherwise it goes through numeroJson.
const MapaCampos& MapaClassificacaoAbate() {
    static const MapaCampos mapa = monta({
        {"id_acabamento", "in_id_acabamento", T::tpInteger},
        {"id_conformacao", "in_id_conformacao", T::tpInteger},
        {"id_contusao", "in_flag_contusao", T::tpInteger},
        {"data_abate", "in_dt_abate", T::tpDate},
        {"id_destino_abate", "in_id_destino_abate", T::tpInteger},
        {"id_destino_mercado", "in_id_destino_mercado", T::tpNumeric},
        {"st_genero_animal", "in_st_genero_animal", T::tpString},
        {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", T::tpString},
        {"id_escala_abate", "in_nr_escala_abate", T::tpInteger},
        {"id_empresa_abate", "in_id_empresa_abate", T::tpString},
        {"st_forn_ie", "in_st_forn_ie", T::tpString},
        {"id_status_integracao", "in_id_status_integracao", T::tpInteger},
        {"nr_banda", "in_nr_banda", T::tpInteger},
        {"id_maturidade", "in_id_maturidade", T::tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate", T::tpString},
        {"id_raca", "in_id_raca", T::tpInteger},
        {"nr_sequencial", "in_nr_sequencial", T::tpInteger},
        {"nr_sequencial_final", "in_nr_sequencial_final", T::tpInteger},
        {"st_sisbov", "in_st_sisbov", T::tpString},
        {"st_chip", "in_st_chip", T::tpString},
        {"peso", "in_peso", T::tpNumeric},
        {"in_dif", "in_dif", T::tpString},
        {"cod_barra_ind", "in_cod_barra_ind", T::tpString},
    });
    return mapa;
}

const MapaCampos& MapaPesoResgate() {
    static const MapaCampos mapa = monta({
        {"DATA_ABATE", "in_dt_abate", T::tpDate},
        {"SEQUENCIA", "in_nr_sequencial", T::tpInteger},
        {"CARCACA", "in_nr_banda", T::tpInteger},
        {"PESO", "in_peso", T::tpNumeric},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", T::tpString},
    });
    return mapa;
}

// Same members as MapaPesoResgate, except the lot member.
const MapaCampos& MapaAtualizaPeso() {
    static const MapaCampos mapa = monta({
        {"DATA_ABATE", "in_dt_abate", T::tpDate},
        {"SEQUENCIA", "in_nr_sequencial", T::tpInteger},
        {"CARCACA", "in_nr_banda", T::tpInteger},
        {"PESO", "in_peso", T::tpNumeric},
    });
    return mapa;
}

// Same members as MapaPesoResgate, except the weight member.
const MapaCampos& MapaCancelaPeso() {
    static const MapaCampos mapa = monta({
        {"DATA_ABATE", "in_dt_abate", T::tpDate},
        {"SEQUENCIA", "in_nr_sequencial", T::tpInteger},
        {"CARCACA", "in_nr_banda", T::tpInteger},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", T::tpString},
    });
    return mapa;
}

// Unlike the weight maps, this map's column names are in lower case.
// SolicitaCodigoBarrasEcotraceMETODO reads these members back out by name.
const MapaCampos& MapaSolicitaCodigoBarras() {
    static const MapaCampos mapa = monta({
        {"dt_abate", "in_dt_abate", T::tpDate},
        {"nr_sequencial", "in_nr_sequencial", T::tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate", T::tpString},
        {"nr_lado", "in_nr_lado", T::tpInteger},
    });
    return mapa;
}

const MapaCampos& MapaNotasFiscaisEscala() {
    static const MapaCampos mapa = monta({
        {"CHAVE_ACESSO", "chave", T::tpString},
        {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", T::tpString},
        {"SERIE", "serie", T::tpString},
    });
    return mapa;
}

// SEQUENCIA, SEQUENCIA_INICIAL_LOTE and CURRAIS go out as JSON strings here even when their
// columns hold numbers, so 12 is sent as "12".
const MapaCampos& MapaEscalaAbate() {
    // " " is a column no query has: the member always takes its missing-column value.
    static const MapaCampos mapa = monta({
        {"NUMERO_ORDEM_PRODUCAO", "nr_op", T::tpString},
        {"DATA_ABATE", "dt_abate", T::tpDate},
        {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", T::tpString},
        {"PROPRIEDADE_RURAL", "faz_nome", T::tpString},
        {"NUMERO_CAR", "faz_num_car", T::tpString},
        {"INCRA", "faz_num_incra", T::tpString},
        {" ", "faz_num_lar_lau", T::tpString},
        {" ", "faz_num_licenca_ambiental", T::tpString},
        {" ", "faz_num_licenca_operacao", T::tpString},
        {"NIRF", "faz_num_nirf", T::tpString},
        {" ", "faz_num_sisbov", T::tpString},
        {"PROPRIEDADE_ENDERECO", "faz_endereco", T::tpString},
        {"PROPRIEDADE_CIDADE", "faz_cidade", T::tpString},
        {"PROPRIEDADE_ESTADO", "faz_estado", T::tpString},
        {"PROPRIEDADE_CEP", "faz_cep", T::tpString},
        {"ID_LOTE_ECOTRACE", "nr_lote_abate", T::tpString},
        {"SEQUENCIA", "nr_escala_abate", T::tpString},
        {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", T::tpString},
        {"CURRAIS", "nr_currais", T::tpString},
        {"SIGLA", "mercado", T::tpString},
        {"QUANTIDADE", "qtde", T::tpInteger},
        {"ESPECIE", "tipo_animal", T::tpString},
        {"GTAS", "gtas", T::tpString},
        {"NOME_PRODUTOR", "prod_nome_razaosocial", T::tpString},
        {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", T::tpString},
        {"INSCRICAO_PRODUTOR", "prod_num_ie", T::tpString},
        {"NUMERO_RG", "prod_rg", T::tpString},
        {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", T::tpString},
        {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", T::tpDate},
        {"ENDERECO", "prod_endereco", T::tpString},
        {"CIDADE", "prod_cidade", T::tpString},
        {"UF", "prod_estado", T::tpString},
        {"CEP", "prod_cep", T::tpString},
        {"E_MAIL", "prod_email", T::tpString},
        {" ", "dt_alteracao_escala", T::tpDate},
        {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", T::tpString},
    });
    return mapa;
}

QString DataSetParaJSON(const ConjuntoDados* ADataSet, const MapaCampos& mapa,
                        const QString* notasFiscais) {
    // No row to send (absent data set, empty query) is no object: the caller logs it as a failure.
    if (!ADataSet || ADataSet->fim())
        return {};
    // The object gets one member for each map entry, tpMoney entries aside, even when columns are
    // missing. notas_fiscais comes last and is inserted exactly as given.
    ObjetoJson objeto;
    for (const auto& par : mapa)
        adicionaMembro(objeto, par.second, *ADataSet);
    if (notasFiscais)
        objeto.json(QStringLiteral("notas_fiscais"), *notasFiscais);
    return objeto.escreve();
}

// A null data set, or one with no rows, gives "[]". Because the loop below checks fim before each
// call, DataSetParaJSON always has a row here and never returns empty text.
QString DataSetParaJSONArray(ConjuntoDados* ADataSet, const MapaCampos& mapa) {
    QVector<QString> objetos;
    if (ADataSet) {
        // primeiro resets the cursor, so rows the caller had already moved past are included too.
        for (ADataSet->primeiro(); !ADataSet->fim(); ADataSet->proximo())
            objetos.append(DataSetParaJSON(ADataSet, mapa));
    }
    return arrayJson(objetos);
}
