/*
 * Builds the first checkpoint's parameters and resolves a lot's traceability codes.
 * CarregaParametros sets the company, station and configuration items first. It then overlays the
 * company's row through the static column map and leColunas, and finally reads the station's
 * reader kind. Each database step logs and swallows std::exception so the remaining steps still
 * run. The converters aparado and portaOuPadrao shape text columns as they are copied.
 * CarregaSiglasRastreabilidade reads the destination's sigla rows and replaces only the three
 * recognised codes.
 */
#include "checkpoints/ponto1_parametros.h"

#include "checkpoints/sequencia_abate.h"
#include "devices/configuracao_dispositivos.h"
#include "module/consulta.h"
#include "module/mapa_colunas.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <QLoggingCategory>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(logPonto1, "velta.ponto1")

using P = TParametros;

QString aparado(const QVariant& valor) {
    return valor.toString().trimmed();
}

// A Null or blank value gives "TSPRN", the field's default, so an empty column never clears the
// port; for example "  COM1 " becomes "COM1".
QString portaOuPadrao(const QVariant& valor) {
    const QString texto = valor.toString().trimmed();
    return valor.isNull() || texto.isEmpty() ? QStringLiteral("TSPRN") : texto;
}

const MapaColunas<P>& colunasEmpresa() {
    // portaImpressora, estacao and tipo_leitor have no entry here, so leColunas leaves them as set
    // elsewhere or at their defaults.
    static const MapaColunas<P> mapa = {
        coluna("ponto_leitura_cracha_rastreab", &P::pontoLeituraCracha),
        coluna("metodo_identifica_animal_abate", &P::metodoIdentificaAnimalAbate, aparado),
        coluna("id_layout_etq_identifica_abate", &P::idLayoutEtqIdentificaAbate),
        coluna("modo_desclassificacao_rastreab", &P::modoDesclassificacaoRastreab),
        coluna("motivo_desclassifica_canaleta", &P::motivoDesclassificacaoCanaleta),
        coluna("utiliza_seq_escala_abate", &P::utilizaSeqLoteAutomatica),
        coluna("permite_alterar_seq_abate", &P::permiteAlterarSeq),
        coluna("limpa_brinco_primeiro_ponto", &P::limpa_brinco_primeiro_ponto),
        coluna("obriga_raca_primeiro_ponto", &P::obriga_raca_primeiro_ponto),
        coluna("informa_genero_primeiro_ponto", &P::informa_genero_primeiro_ponto),
        coluna("tolerancia_mes", &P::tolerancia_mes),
        coluna("utiliza_tolerancia_descl_idade", &P::utiliza_tolerancia_descl_idade),
        coluna("exibir_quadro_ponto1", &P::exibi_quadro_sequencia_gerada),
        coluna("informar_veiculo_ponto1", &P::informar_veiculo_ponto1),
        coluna("ponto_desclass_cronologia", &P::ponto_desclass_cronologia, aparado),
        coluna("nao_altera", &P::NaoAlteraClassifPontoAnt),
        coluna("porta_impressao_ponto1_couro", &P::portaImpressoraCouro, portaOuPadrao),
        coluna("id_layout_etiqueta_couro", &P::layout_etiqueta_couro),
        coluna("imprimir_etiqueta_couro_p1", &P::imprimir_etiqueta_couro_p1),
        coluna("cadastrar_gta_lote_abate", &P::cadastrar_gta_lote_abate),
        coluna("abate_genero_nao_negociado", &P::abate_genero_nao_negociado),
        coluna("layout_ativo", &P::layout_etiqueta_ativo),
        coluna("novo_layout", &P::novo_layout),
        coluna("layout_ativo_couro", &P::layout_etiqueta_couro_ativo),
        coluna("novo_layout_couro", &P::novo_layout_etiqueta_couro),
    };
    return mapa;
}

// The company's row with its two layouts; false when the company has none.
bool leParametrosEmpresa(TParametros& p) {
    Consulta c(sqlRecurso(QStringLiteral(":/pontos_controle/ponto1_parametros_empresa.sql")));
    // Binds defaultCompany, so the caller must set it before this runs.
    c.param(QStringLiteral("empresa"), p.defaultCompany);
    if (!c.abrePrimeira())
        return false;
    leColunas(c, colunasEmpresa(), p);
    return true;
}
}  // namespace

TParametros CarregaParametros() {
    TParametros p;
    // Set first because the company query below binds it.
    p.defaultCompany = RetornaEmpresa().toInt();
    p.estacao = NomeEstacaoTrabalho();
    p.buscaSequenciaRastreabilidade =
        configuracaoLigada(BuscaConfiguracao(QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE")));
    p.tipo_sequencia_abate = BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).toString().trimmed();
    p.codigoPaisEmpresa = BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toString().trimmed();

    // A half-read row must not leave half the parameters set: read into a copy.
    try {
        // Reading into a copy means a missing row or an exception halfway through leaves p with
        // only the configuration items above and the struct defaults.
        TParametros lidos = p;
        if (leParametrosEmpresa(lidos))
            p = lidos;
    } catch (const std::exception& e) {
        qCWarning(logPonto1) << "Parâmetros do ponto de controle não lidos:" << e.what();
    }
    try {
        // A Null result becomes an empty string. On failure the reader kind stays empty.
        p.tipo_leitor = Consulta::escalar(QStringLiteral("SELECT tipo_leitor FROM velta_pcp.parametro_balanca\n"
                                                         " WHERE estacao = :estacao AND codigo_empresa = :empresa"),
                                          {{QStringLiteral("estacao"), p.estacao},
                                           {QStringLiteral("empresa"), p.defaultCompany}})
                            .toString()
                            .trimmed();
    } catch (const std::exception& e) {
        qCWarning(logPonto1) << "Tipo de leitor da estação não lido:" << e.what();
    }
    return p;
}

TSiglaRastreabilidade CarregaSiglasRastreabilidade(const QVariant& idLote, TSiglaRastreabilidade atuais) {
    Consulta c(QStringLiteral("SELECT v.sigla, v.identificacao_sigla\n"
                              "  FROM velta_pec.v_sigla_ident_rastreabilidade v\n"
                              "  JOIN velta_pec.lote_abate la ON la.id_destino_abate = v.id_destino_procedencia\n"
                              " WHERE la.id_lote_abate = :lote"));
    // A Null lot is bound as 0 and matches no lot.
    c.param(QStringLiteral("lote"), idLote.isNull() ? 0 : idLote.toLongLong());
    c.executa();
    bool algum = false;
    // Any row, even with an unrecognised sigla, counts as the destination having codes.
    while (c.proximo()) {
        algum = true;
        const QString sigla = c.texto(QStringLiteral("sigla")).trimmed();
        const QString codigo = c.texto(QStringLiteral("identificacao_sigla")).trimmed();
        // Siglas are compared after trimming. If only NR comes back, NR takes its code and SB and
        // SB_EX keep the values passed in.
        if (sigla == QLatin1String("NR"))
            atuais.NR = codigo;
        else if (sigla == QLatin1String("SB"))
            atuais.SB = codigo;
        else if (sigla == QLatin1String("SB-EX"))
            atuais.SB_EX = codigo;
    }
    // Without rows the passed-in codes are discarded for a default-constructed set.
    return algum ? atuais : TSiglaRastreabilidade{};
}
