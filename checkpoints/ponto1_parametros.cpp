#include "checkpoints/ponto1_parametros.h"

#include "checkpoints/sequencia_abate.h"
#include "devices/configuracao_dispositivos.h"
#include "module/consulta.h"
#include "module/rotinas_banco.h"

#include <QLoggingCategory>

#include <exception>

namespace {
Q_LOGGING_CATEGORY(logPonto1, "velta.ponto1")

QString textoOuPadrao(const QVariant& valor, const QString& padrao) {
    const QString texto = valor.toString().trimmed();
    return valor.isNull() || texto.isEmpty() ? padrao : texto;
}

// The company's row with its two layouts; false when the company has none.
bool leParametrosEmpresa(TParametros& p) {
    Consulta c(QStringLiteral(
        "SELECT p.ponto_leitura_cracha_rastreab, p.metodo_identifica_animal_abate,\n"
        "       p.id_layout_etq_identifica_abate, p.modo_desclassificacao_rastreab,\n"
        "       p.motivo_desclassifica_canaleta, p.utiliza_seq_escala_abate, p.permite_alterar_seq_abate,\n"
        "       p.limpa_brinco_primeiro_ponto, p.obriga_raca_primeiro_ponto,\n"
        "       p.informa_genero_primeiro_ponto, coalesce(p.tolerancia_mes, 0) AS tolerancia_mes,\n"
        "       p.utiliza_tolerancia_descl_idade, p.exibir_quadro_ponto1, p.informar_veiculo_ponto1,\n"
        "       p.ponto_desclass_cronologia, coalesce(p.nao_altera_classif_ponto_ant, 0) AS nao_altera,\n"
        "       p.porta_impressao_ponto1_couro, p.id_layout_etiqueta_couro, p.imprimir_etiqueta_couro_p1,\n"
        "       p.cadastrar_gta_lote_abate, p.abate_genero_nao_negociado,\n"
        "       l.ativo AS layout_ativo, l.novo_layout,\n"
        "       lc.ativo AS layout_ativo_couro, lc.novo_layout AS novo_layout_couro\n"
        "  FROM velta_pec.parametros p\n"
        "  LEFT JOIN velta_ven.layout_exp l ON l.id_layout_exp = p.id_layout_etq_identifica_abate\n"
        "  LEFT JOIN velta_ven.layout_exp lc ON lc.id_layout_exp = p.id_layout_etiqueta_couro\n"
        " WHERE p.codigo_empresa = :empresa"));
    c.param(QStringLiteral("empresa"), p.defaultCompany);
    if (!c.abrePrimeira())
        return false;
    p.pontoLeituraCracha = c.valor(QStringLiteral("ponto_leitura_cracha_rastreab"));
    p.metodoIdentificaAnimalAbate = c.texto(QStringLiteral("metodo_identifica_animal_abate")).trimmed();
    p.idLayoutEtqIdentificaAbate = c.valor(QStringLiteral("id_layout_etq_identifica_abate"));
    p.modoDesclassificacaoRastreab = c.valor(QStringLiteral("modo_desclassificacao_rastreab"));
    p.motivoDesclassificacaoCanaleta = c.valor(QStringLiteral("motivo_desclassifica_canaleta"));
    p.utilizaSeqLoteAutomatica = c.valor(QStringLiteral("utiliza_seq_escala_abate"));
    p.permiteAlterarSeq = c.valor(QStringLiteral("permite_alterar_seq_abate"));
    p.limpa_brinco_primeiro_ponto = c.valor(QStringLiteral("limpa_brinco_primeiro_ponto"));
    p.obriga_raca_primeiro_ponto = c.valor(QStringLiteral("obriga_raca_primeiro_ponto"));
    p.informa_genero_primeiro_ponto = c.valor(QStringLiteral("informa_genero_primeiro_ponto"));
    p.tolerancia_mes = static_cast<int>(c.inteiro(QStringLiteral("tolerancia_mes")));
    p.utiliza_tolerancia_descl_idade = c.valor(QStringLiteral("utiliza_tolerancia_descl_idade"));
    p.exibi_quadro_sequencia_gerada = c.valor(QStringLiteral("exibir_quadro_ponto1"));
    p.informar_veiculo_ponto1 = c.valor(QStringLiteral("informar_veiculo_ponto1"));
    p.ponto_desclass_cronologia = c.texto(QStringLiteral("ponto_desclass_cronologia")).trimmed();
    p.NaoAlteraClassifPontoAnt = static_cast<int>(c.inteiro(QStringLiteral("nao_altera")));
    p.portaImpressoraCouro =
        textoOuPadrao(c.valor(QStringLiteral("porta_impressao_ponto1_couro")), QStringLiteral("TSPRN"));
    p.layout_etiqueta_couro = c.valor(QStringLiteral("id_layout_etiqueta_couro"));
    p.imprimir_etiqueta_couro_p1 = c.valor(QStringLiteral("imprimir_etiqueta_couro_p1"));
    p.cadastrar_gta_lote_abate = static_cast<int>(c.inteiro(QStringLiteral("cadastrar_gta_lote_abate")));
    p.abate_genero_nao_negociado = static_cast<int>(c.inteiro(QStringLiteral("abate_genero_nao_negociado")));
    p.layout_etiqueta_ativo = c.valor(QStringLiteral("layout_ativo"));
    p.novo_layout = c.valor(QStringLiteral("novo_layout"));
    p.layout_etiqueta_couro_ativo = c.valor(QStringLiteral("layout_ativo_couro"));
    p.novo_layout_etiqueta_couro = c.valor(QStringLiteral("novo_layout_couro"));
    return true;
}
}  // namespace

TParametros CarregaParametros() {
    TParametros p;
    p.defaultCompany = RetornaEmpresa().toInt();
    p.estacao = NomeEstacaoTrabalho();
    p.buscaSequenciaRastreabilidade =
        configuracaoLigada(BuscaConfiguracao(QStringLiteral("BUSCAR_SEQ_RASTREABILIDADE")));
    p.tipo_sequencia_abate = BuscaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")).toString().trimmed();
    p.codigoPaisEmpresa = BuscaConfiguracao(QStringLiteral("codigo_pais_empresa")).toString().trimmed();

    // A half-read row must not leave half the parameters set: read into a copy.
    try {
        TParametros lidos = p;
        if (leParametrosEmpresa(lidos))
            p = lidos;
    } catch (const std::exception& e) {
        qCWarning(logPonto1) << "Parâmetros do ponto de controle não lidos:" << e.what();
    }
    try {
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
    c.param(QStringLiteral("lote"), idLote.isNull() ? 0 : idLote.toLongLong());
    c.executa();
    bool algum = false;
    while (c.proximo()) {
        algum = true;
        const QString sigla = c.texto(QStringLiteral("sigla")).trimmed();
        const QString codigo = c.texto(QStringLiteral("identificacao_sigla")).trimmed();
        if (sigla == QLatin1String("NR"))
            atuais.NR = codigo;
        else if (sigla == QLatin1String("SB"))
            atuais.SB = codigo;
        else if (sigla == QLatin1String("SB-EX"))
            atuais.SB_EX = codigo;
    }
    return algum ? atuais : TSiglaRastreabilidade{};
}
