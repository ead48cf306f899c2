/*
 * Runs the database queries of the final classification and maps their rows into the plain structs
 * and lists the classification screens use. Each function builds its own Consulta, either from an
 * SQL resource file or from inline SQL, binds named parameters and reads the columns by name, so
 * there is no shared state and no required call order. Dates are always bound as midnight of the
 * slaughter day. Lookups that expect one row return std::nullopt when there is no row, while list
 * queries return an empty vector.
 */
#include "classification/consultas_classificacao.h"

#include "module/consulta.h"
#include "module/sql_recurso.h"

namespace {
// Reads an integer column and narrows the 64-bit value Consulta::inteiro gives to int, so values
// outside the int range are not kept; the column name is passed as Latin-1 text.
int inteiro(const Consulta& c, const char* nome) {
    return static_cast<int>(c.inteiro(QString::fromLatin1(nome)));
}

// Shared by every list query: it runs the query and turns each row into an OpcaoLista from the
// columns id, descricao and codigo. Every SQL passed here must alias its columns to those three
// names. No rows gives an empty vector.
QVector<OpcaoLista> lista(Consulta& c) {
    QVector<OpcaoLista> r;
    c.executa();
    while (c.proximo())
        r.append({c.valor(QStringLiteral("id")), c.texto(QStringLiteral("descricao")),
                  c.valor(QStringLiteral("codigo"))});
    return r;
}

// Slaughter dates are bound as a QDateTime at 00:00, so the SQL compares them against the start of
// the day.
QDateTime meiaNoite(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}
}  // namespace

// Loads the plant's parameter row for the company and slaughter date into
// TParametrosClassificacao. The company is set before the query, so it is kept even when no row
// comes back.
TParametrosClassificacao CarregaParametrosClassificacao(int empresa, const QDate& dataAbate) {
    TParametrosClassificacao p;
    p.defaultCompany = empresa;
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/parametros_classificacao.sql")));
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data_abate"), meiaNoite(dataAbate));
    // No row: the struct's own defaults stand, for example one label per print and the password
    // asked (solicitaSenhaClassFinal 1).
    if (!c.abrePrimeira())
        return p;
    p.layoutEtiquetaClassificacao = c.valor(QStringLiteral("LAYOUT_ETIQUETA_CLASSIFICACAO"));
    p.quantidadeEtiquetas = inteiro(c, "QUANTIDADE_ETIQUETAS");
    p.utilizaEndClassFinal = inteiro(c, "UTILIZA_END_CLASS_FINAL");
    p.informaGeneroPrimeiroPonto = inteiro(c, "INFORMA_GENERO_PRIMEIRO_PONTO");
    p.modoClassificacaoFinal = inteiro(c, "MODO_CLASSIFICACAO_FINAL");
    p.layoutAtivo = inteiro(c, "LAYOUT_ATIVO");
    p.solicitaSenhaClassFinal = inteiro(c, "SOLICITA_SENHA_CLASS_FINAL");
    p.manterFocoClassFinal = inteiro(c, "MANTER_FOCO_CLASS_FINAL");
    p.informarIdadeClassifFinal = inteiro(c, "INFORMAR_IDADE_CLASSIF_FINAL");
    p.toleranciaMes = inteiro(c, "TOLERANCIA_MES");
    p.utilizaToleranciaDesclIdade = inteiro(c, "UTILIZA_TOLERANCIA_DESCL_IDADE");
    p.localImpEtqRastreabilidade = inteiro(c, "LOCAL_IMP_ETQ_RASTREABILIDADE");
    p.utilizaEtiquetasSimultaneas = inteiro(c, "UTILIZA_ETIQUETAS_SIMULTANEAS");
    p.imprimirP1Traseiro = inteiro(c, "IMPRIMIR_P1_TRASEIRO");
    p.imprimirP1PontaAgulha = inteiro(c, "IMPRIMIR_P1_PONTA_AGULHA");
    p.imprimirP1Dianteiro = inteiro(c, "IMPRIMIR_P1_DIANTEIRO");
    p.imprimirP2Traseiro = inteiro(c, "IMPRIMIR_P2_TRASEIRO");
    p.imprimirP2PontaAgulha = inteiro(c, "IMPRIMIR_P2_PONTA_AGULHA");
    p.imprimirP2Dianteiro = inteiro(c, "IMPRIMIR_P2_DIANTEIRO");
    p.utilizaApontamentoOcorrencia = inteiro(c, "UTILIZA_APONTAMENTO_OCORRENCIA");
    // Trimmed so that padding from a fixed-width column does not reach later comparisons of the
    // point code.
    p.pontoDesclassCronologia = c.texto(QStringLiteral("PONTO_DESCLASS_CRONOLOGIA")).trimmed();
    p.utilizaDesclassificacaoBanda = inteiro(c, "UTILIZA_DESCLASSIFICACAO_BANDA");
    p.validaDestinoCamara = inteiro(c, "VALIDA_DESTINO_CAMARA");
    p.validaClassifFinalBanda = inteiro(c, "VALIDA_CLASSIF_FINAL_BANDA");
    p.confirmarGeneroClasFinal = inteiro(c, "CONFIRMAR_GENERO_CLAS_FINAL");
    p.utilizaClassAutoCarcaca = inteiro(c, "UTILIZA_CLASS_AUTO_CARCACA");
    p.idApiClassAutoCarcaca = c.valor(QStringLiteral("ID_API_CLASS_AUTO_CARCACA"));
    p.descApiClassAutoCarcaca = c.texto(QStringLiteral("DESC_API_CLASS_AUTO_CARCACA"));
    // Trimmed because metodoCracha() compares against "C" exactly; a padded "C " would otherwise
    // not count as the badge method.
    p.metodoIdentificaAnimalAbate = c.texto(QStringLiteral("METODO_IDENTIFICA_ANIMAL_ABATE")).trimmed();
    p.idQualidadeCarcacaIa = c.valor(QStringLiteral("ID_QUALIDADE_CARCACA_IA"));
    p.descrQualPadraoCarcaca = c.texto(QStringLiteral("DESCR_QUAL_PADRAO_CARCACA"));
    p.utilizaPlanoArmazenagem = inteiro(c, "UTILIZA_PLANO_ARMAZENAGEM");
    return p;
}

// Finds the slaughter record of a badge, for one side, on the given day and company, through the
// connection that conexaoOuPrincipal picks for banco. The badge is trimmed before binding. Only
// the first row is read; with no row the result is std::nullopt.
std::optional<TRegistroClassificacao> RegistroDoCracha(const QString& cracha, const QString& banda,
                                                       const QDate& dataAbate, int empresa,
                                                       const QSqlDatabase& banco) {
    Consulta c(conexaoOuPrincipal(banco),
               sqlRecurso(QStringLiteral(":/classificacao/registro_classificacao.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(dataAbate))
        .param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("cracha"), cracha.trimmed())
        .param(QStringLiteral("banda"), banda);
    if (!c.abrePrimeira())
        return std::nullopt;
    TRegistroClassificacao r;
    r.idRegistroAbate = c.inteiro(QStringLiteral("ID_REGISTRO_ABATE"));
    r.idLoteAbate = c.inteiro(QStringLiteral("ID_LOTE_ABATE"));
    r.sequenciaAbate = c.inteiro(QStringLiteral("SEQUENCIA_ABATE"));
    r.cracha = c.texto(QStringLiteral("CRACHA"));
    r.idEspecie = c.valor(QStringLiteral("ID_ESPECIE"));
    r.idIdade = c.valor(QStringLiteral("ID_IDADE"));
    r.idDia = c.valor(QStringLiteral("ID_DIA"));
    r.idRaca = c.valor(QStringLiteral("ID_RACA"));
    // Trimmed because the gender list compares it with especie_gado.sexo.
    r.sexo = c.texto(QStringLiteral("SEXO")).trimmed();
    r.idCarcacaPesagem = c.valor(QStringLiteral("ID_CARCACA_PESAGEM"));
    r.idClassificacaoAuto = c.valor(QStringLiteral("ID_CLASSIFICACAO_AUTO"));
    r.idClassificacaoAutoB = c.valor(QStringLiteral("ID_CLASSIFICACAO_AUTO_B"));
    r.idQualidade = c.valor(QStringLiteral("ID_QUALIDADE"));
    r.idQualidadeB = c.valor(QStringLiteral("ID_QUALIDADE_B"));
    r.classificado = inteiro(c, "CLASSIFICADO");
    r.classificadoBandaB = inteiro(c, "CLASSIFICADO_BANDA_B");
    r.numeroLote = c.texto(QStringLiteral("NUMERO_LOTE"));
    r.sequenciaLote = c.texto(QStringLiteral("SEQUENCIA_LOTE"));
    r.idDestinoAbate = c.valor(QStringLiteral("ID_DESTINO_ABATE"));
    r.siglaDestino = c.texto(QStringLiteral("SIGLA_DESTINO"));
    r.exigenciaCronologia = inteiro(c, "EXIGENCIA_CRONOLOGIA");
    r.mesMinimoCronologia = c.valor(QStringLiteral("MES_MINIMO_CRONOLOGIA"));
    r.mesMaximoCronologia = c.valor(QStringLiteral("MES_MAXIMO_CRONOLOGIA"));
    r.motivoDesclassCronologia = c.texto(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA")).trimmed();
    r.procedenciaFinal = c.texto(QStringLiteral("PROCEDENCIA_FINAL"));
    r.procedenciaFinalB = c.texto(QStringLiteral("PROCEDENCIA_FINAL_B"));
    return r;
}

// Lists the active species to choose from. When the company's abate_genero_nao_negociado is 1 or
// missing (coalesce gives 1), every active species is offered. Otherwise only the species in the
// purchase order of the lot are offered. With confirmarGenero 1 the list is further limited to the
// record's sex. For example, confirmarGenero 1 with an empty sexo binds "M", so only species with
// sexo 'M' appear.
QVector<OpcaoLista> ListaGeneros(qint64 idLoteAbate, int confirmarGenero, const QString& sexo, int empresa) {
    Consulta c(QStringLiteral(
        "SELECT e.id_especie_gado AS id, e.descricao, e.sexo AS codigo\n"
        "  FROM velta_pec.especie_gado e\n"
        " WHERE e.ativo = 1\n"
        "   AND (coalesce((SELECT p.abate_genero_nao_negociado FROM velta_pec.parametros p\n"
        "                   WHERE p.codigo_empresa = :empresa), 1) = 1\n"
        "        OR e.id_especie_gado IN (SELECT i.id_especie_gado\n"
        "              FROM velta_pec.item_ordem_compra_gado i\n"
        "              JOIN velta_pec.lote_abate la ON la.id_ordem_compra_gado = i.id_ordem_compra_gado\n"
        "             WHERE la.id_lote_abate = :lote))\n"
        "   AND (:confirmar <> 1 OR e.sexo = :sexo)\n"
        " ORDER BY e.descricao"));
    c.param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("lote"), idLoteAbate)
        .param(QStringLiteral("confirmar"), confirmarGenero)
        .param(QStringLiteral("sexo"), sexo.isEmpty() ? QStringLiteral("M") : sexo);
    return lista(c);
}

// Destination types; the sigla is used as the option code.
QVector<OpcaoLista> ListaTipificacaoGado() {
    Consulta c(QStringLiteral("SELECT id_tipificacao_gado AS id, descricao, sigla AS codigo\n"
                              "  FROM velta_pec.tipificacao_gado WHERE ativo = 1 ORDER BY descricao"));
    return lista(c);
}

// Carcass types have no code column, so the code is selected as NULL and each option's codigo is a
// Null value.
QVector<OpcaoLista> ListaTipificacaoCarcaca() {
    Consulta c(QStringLiteral("SELECT id_tipificacao_carcaca AS id, descricao, NULL AS codigo\n"
                              "  FROM velta_pec.tipificacao_carcaca WHERE ativo = 1 ORDER BY descricao"));
    return lista(c);
}

// The option code carries id_classificacao, not a display code.
QVector<OpcaoLista> ListaQualidades() {
    Consulta c(QStringLiteral("SELECT id_qualidade_carcaca AS id, descricao, id_classificacao AS codigo\n"
                              "  FROM velta_pec.qualidade_carcaca ORDER BY descricao"));
    return lista(c);
}

// Lists ages for a species. If the species' gender has no ages linked in genero_idade, every age
// is offered; otherwise only the linked ones are. The list is ordered by the starting month.
QVector<OpcaoLista> ListaIdades(const QVariant& idEspecie) {
    Consulta c(QStringLiteral(
        "SELECT i.id_idade AS id, i.descricao, i.codigo_idade AS codigo\n"
        "  FROM velta_pec.idade i\n"
        " WHERE NOT EXISTS (SELECT 1 FROM velta_pec.genero_idade gi\n"
        "                     JOIN velta_pec.especie_gado e ON e.id_genero = gi.id_genero\n"
        "                    WHERE e.id_especie_gado = :especie)\n"
        "    OR i.id_idade IN (SELECT gi.id_idade FROM velta_pec.genero_idade gi\n"
        "                        JOIN velta_pec.especie_gado e ON e.id_genero = gi.id_genero\n"
        "                       WHERE e.id_especie_gado = :especie)\n"
        " ORDER BY i.meses_inicio"));
    // A Null species is bound as 0 rather than Null, so both subqueries always receive a value.
    c.param(QStringLiteral("especie"), idEspecie.isNull() ? QVariant(0) : idEspecie);
    return lista(c);
}

// Storage addresses available for the company and day, from the SQL resource file.
QVector<OpcaoLista> ListaEnderecos(int empresa, const QDate& dataAbate) {
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/lista_enderecos.sql")));
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("data_abate"), meiaNoite(dataAbate));
    return lista(c);
}

// The occurrence code serves as both the shown text and the code.
QVector<OpcaoLista> ListaOcorrencias() {
    Consulta c(QStringLiteral("SELECT id_ocorrencia_qualidade AS id, codigo AS descricao, codigo\n"
                              "  FROM velta_pec.ocorrencia_qualidade ORDER BY codigo"));
    return lista(c);
}

// Returns the occupancy of the chamber behind an address. A Null address returns std::nullopt
// without querying. bandasSeparadas is bound as 1 or 0 for the SQL to count by side.
std::optional<FigurasCamara> FigurasDaCamara(const QVariant& idEndereco, const QDate& dataAbate,
                                             bool bandasSeparadas, const QSqlDatabase& banco) {
    if (idEndereco.isNull())
        return std::nullopt;
    Consulta c(conexaoOuPrincipal(banco), sqlRecurso(QStringLiteral(":/classificacao/figuras_camara.sql")));
    c.param(QStringLiteral("endereco"), idEndereco)
        .param(QStringLiteral("data_abate"), meiaNoite(dataAbate))
        .param(QStringLiteral("separadas"), bandasSeparadas ? 1 : 0);
    if (!c.abrePrimeira())
        return std::nullopt;
    FigurasCamara f;
    f.camara = c.texto(QStringLiteral("CAMARA"));
    f.capacidade = c.inteiro(QStringLiteral("CAPACIDADE"));
    f.enderecado = c.inteiro(QStringLiteral("ENDERECADO"));
    // Derived here, not read: capacity 120 with 95 addressed leaves 25. The value goes negative
    // when more is addressed than the capacity allows.
    f.restante = f.capacidade - f.enderecado;
    return f;
}

// The most recent classified carcasses for the day. The dif and separate-sides flags are bound as
// 1 or 0, and limite caps the rows in the SQL. Rows keep the query's order.
QVector<CarcacaClassificada> CarcacasClassificadas(const QDate& dataAbate, int empresa, bool dif,
                                                   bool bandasSeparadas, int limite) {
    Consulta c(sqlRecurso(QStringLiteral(":/classificacao/carcacas_classificadas.sql")));
    c.param(QStringLiteral("data_abate"), meiaNoite(dataAbate))
        .param(QStringLiteral("empresa"), empresa)
        .param(QStringLiteral("dif"), dif ? 1 : 0)
        .param(QStringLiteral("separadas"), bandasSeparadas ? 1 : 0)
        .param(QStringLiteral("limite"), limite);
    c.executa();
    QVector<CarcacaClassificada> r;
    while (c.proximo())
        r.append({c.inteiro(QStringLiteral("ID_REGISTRO_ABATE")), c.inteiro(QStringLiteral("SEQUENCIA_ABATE")),
                  c.texto(QStringLiteral("BANDA")), c.texto(QStringLiteral("HORA")),
                  c.texto(QStringLiteral("HABILITACAO"))});
    return r;
}

// Sequence of the last carcass classified that day on either side, for the given dif flag. It
// orders by the later of the two classification times, rows without one last, and then by
// classification sequence. It returns 0 when nothing has been classified yet.
qint64 UltimaSequenciaClassificada(const QDate& dataAbate, int empresa, bool dif) {
    const QVariant v = Consulta::escalar(
        QStringLiteral("SELECT sequencia_abate FROM velta_pec.registro_abate\n"
                       " WHERE data_abate = :data AND codigo_empresa = :empresa\n"
                       "   AND (data_classificacao IS NOT NULL OR data_class_banda_b IS NOT NULL)\n"
                       "   AND coalesce(classificado_dif, 0) = :dif\n"
                       " ORDER BY greatest(data_classificacao, data_class_banda_b) DESC NULLS LAST,\n"
                       "          sequencia_classificacao DESC NULLS LAST LIMIT 1"),
        {{QStringLiteral("data"), meiaNoite(dataAbate)},
         {QStringLiteral("empresa"), empresa},
         {QStringLiteral("dif"), dif ? 1 : 0}});
    return v.isNull() ? 0 : v.toLongLong();
}

// Reads the scale parameters of a station, matched case-insensitively by name. A missing printer
// count defaults to 1, missing ports to empty text and a missing terminal_dif to 0. dif is true
// only when terminal_dif is exactly 1, and the ports are trimmed.
std::optional<EstacaoImpressoras> ImpressorasDaEstacao(int empresa, const QString& estacao) {
    Consulta c(QStringLiteral(
        "SELECT id_parametro_balanca, coalesce(qtde_impressoras_estacao, 1) AS qtde,\n"
        "       coalesce(porta_impressora_1, '') AS porta1, coalesce(porta_impressora_2, '') AS porta2,\n"
        "       coalesce(terminal_dif, 0) AS terminal_dif\n"
        "  FROM velta_pcp.parametro_balanca WHERE codigo_empresa = :empresa AND upper(estacao) = upper(:estacao)"));
    c.param(QStringLiteral("empresa"), empresa).param(QStringLiteral("estacao"), estacao);
    if (!c.abrePrimeira())
        return std::nullopt;
    EstacaoImpressoras e;
    e.idParametroBalanca = c.inteiro(QStringLiteral("ID_PARAMETRO_BALANCA"));
    e.quantidade = static_cast<int>(c.inteiro(QStringLiteral("QTDE")));
    e.porta1 = c.texto(QStringLiteral("PORTA1")).trimmed();
    e.porta2 = c.texto(QStringLiteral("PORTA2")).trimmed();
    e.dif = c.inteiro(QStringLiteral("TERMINAL_DIF")) == 1;
    return e;
}

// Saves port 1 of the station's row. The printer count is set to 1 only when it is Null, so an
// existing count of 2 is kept. An id that matches no row changes nothing.
void GravaPortaImpressora1(qint64 idParametroBalanca, const QString& porta) {
    Consulta(QStringLiteral("UPDATE velta_pcp.parametro_balanca\n"
                            "   SET porta_impressora_1 = :porta,\n"
                            "       qtde_impressoras_estacao = coalesce(qtde_impressoras_estacao, 1)\n"
                            " WHERE id_parametro_balanca = :id"))
        .param(QStringLiteral("porta"), porta)
        .param(QStringLiteral("id"), idParametroBalanca)
        .executa();
}

// True only when the user's employee row has permite_digit_manual_cracha equal to 1. A Null column
// or no matching user gives false. The user name is trimmed and compared case-insensitively.
bool PermiteDigitacaoManual(const QString& usuario) {
    const QVariant v = Consulta::escalar(
        QStringLiteral("SELECT permite_digit_manual_cracha FROM velta_rh.funcionario\n"
                       " WHERE upper(usuario) = upper(:usuario)"),
        {{QStringLiteral("usuario"), usuario.trimmed()}});
    return !v.isNull() && v.toInt() == 1;
}

// Finds a badge already classified that day whose part, as computed by velta_pec.parte_cracha,
// equals parte. When several match, the one with the lowest record id wins. The value is returned
// as escalar gives it, for the caller to test.
QVariant CrachaClassificadoDoDia(const QString& parte, const QDate& dataAbate, int empresa) {
    return Consulta::escalar(
        QStringLiteral("SELECT cracha FROM velta_pec.registro_abate\n"
                       " WHERE classificado = 1 AND data_classificacao IS NOT NULL AND data_abate = :data\n"
                       "   AND codigo_empresa = :empresa AND velta_pec.parte_cracha(cracha) = :cracha\n"
                       " ORDER BY id_registro_abate LIMIT 1"),
        {{QStringLiteral("data"), QDateTime(dataAbate, QTime(0, 0))},
         {QStringLiteral("empresa"), empresa},
         {QStringLiteral("cracha"), parte}});
}

namespace {
// Shared by both lot counts. The SQL must bind :data and :empresa and alias its columns to lote,
// genero and qtde.
QVector<ContagemLote> contagens(const QString& sql, const QDate& dataAbate, int empresa) {
    Consulta c(sql);
    c.param(QStringLiteral("data"), QDateTime(dataAbate, QTime(0, 0))).param(QStringLiteral("empresa"), empresa);
    c.executa();
    QVector<ContagemLote> r;
    while (c.proximo())
        r.append({c.texto(QStringLiteral("lote")), c.texto(QStringLiteral("genero")), c.inteiro(QStringLiteral("qtde"))});
    return r;
}
}  // namespace

// Counts, per lot and species, the records of the day that already have a weighing linked. The
// LEFT JOIN keeps records with no species, which show an empty genero. The lot id is cast to text
// to fit ContagemLote.
QVector<ContagemLote> LotesClassificados(const QDate& dataAbate, int empresa) {
    return contagens(QStringLiteral("SELECT CAST(r.id_lote_abate AS varchar) AS lote, coalesce(g.descricao, '') AS genero,\n"
                                    "       count(*) AS qtde\n"
                                    "  FROM velta_pec.registro_abate r\n"
                                    "  LEFT JOIN velta_pec.especie_gado g ON g.id_especie_gado = r.id_especie\n"
                                    " WHERE r.data_abate = :data AND r.codigo_empresa = :empresa\n"
                                    "   AND r.id_carcaca_pesagem IS NOT NULL\n"
                                    " GROUP BY r.id_lote_abate, g.descricao ORDER BY r.id_lote_abate, g.descricao"),
                     dataAbate, empresa);
}

// Counts, per lot, the records still without a linked weighing. The genero here is always empty.
QVector<ContagemLote> LotesAClassificar(const QDate& dataAbate, int empresa) {
    return contagens(QStringLiteral("SELECT CAST(r.id_lote_abate AS varchar) AS lote, '' AS genero, count(*) AS qtde\n"
                                    "  FROM velta_pec.registro_abate r\n"
                                    " WHERE r.data_abate = :data AND r.codigo_empresa = :empresa\n"
                                    "   AND r.id_carcaca_pesagem IS NULL\n"
                                    " GROUP BY r.id_lote_abate ORDER BY r.id_lote_abate"),
                     dataAbate, empresa);
}
