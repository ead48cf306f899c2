// The standard lookups of the report filters against the demo day: the lot, chamber and
// habilitation lookups (keys, flags, what they leave out), the description beside a code, the
// checks that refuse an unknown code, and the slaughter schedule's and exportables summary's
// set-based SQL kept equal to the routines they inline.

#include "module/consulta.h"
#include "module/rotinas_banco.h"
#include "reports/escala_abate.h"
#include "reports/logica_relatorio.h"
#include "reports/parametros_relatorio.h"
#include "reports/resumo_exportaveis.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

namespace {
// Declares the filters probed here: line, slaughter date under DATA_ABATE, the memo lists for
// lots, chambers and habilitations, and the single-code lot, habilitation and chamber filters.
DeclaracaoFiltros declaracao() {
    return DeclaracaoFiltros({Filtro::linha(), Filtro::data(QStringLiteral("DATA_ABATE"), QStringLiteral("Data do Abate")),
                              Filtro::lotes(), Filtro::camaras(), Filtro::habilitacoes(), Filtro::lote(),
                              Filtro::habilitacao(), Filtro::camara()});
}

// The value column of every row a lookup lists (the first after "SEL"), in its order column's
// order.
QStringList lista(const PesquisaFiltro& p) {
    // Orders only when the lookup names an order column, quoting it so PostgreSQL keeps the
    // alias's case.
    const QString ordem = p.ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY \"%1\"").arg(p.ordem);
    // Wraps the lookup's SQL as a subquery so that ORDER BY can use its output column names.
    Consulta c(QStringLiteral("SELECT * FROM (\n%1\n) t%2").arg(p.sql, ordem));
    for (const auto& [nome, valor] : p.parametros)
        c.param(nome, valor);
    c.executa();
    // Lookups that open with the "SEL" selection column carry the value in column 1; all others
    // carry it in column 0.
    const int coluna = p.sql.startsWith(QLatin1String("SELECT 0 AS \"SEL\"")) ? 1 : 0;
    QStringList r;
    while (c.proximo())
        r << c.valor(coluna).toString();
    return r;
}

class FiltrosPesquisaTeste : public TesteComBanco {
protected:
    DeclaracaoFiltros d = declaracao();
    ValoresFiltros v = d.padroes();
    // procura's result is dereferenced unchecked, so the name must be one that declaracao()
    // declares.
    const Parametro& p(const char* nome) { return *d.procura(QString::fromLatin1(nome)); }
    void SetUp() override {
        TesteComBanco::SetUp();
        v.define(QStringLiteral("ID_LINHA_PRODUCAO"), 1LL);
    }
};
}  // namespace

TEST_F(FiltrosPesquisaTeste, DeclaracoesPadraoComChavesESinalizadores) {
    struct Caso {
        const char* nome;
        TipoParametro tipo;
        const char* rotulo;
        int chave;
        const char* sinalizador;
        bool textual;
    };
    // Memos hold many codes and carry a key and a flag for SQL, while single-code filters have key
    // 0 and no flag. Only the habilitation memo is textual, holding letter codes rather than
    // numbers.
    const Caso casos[] = {
        {"LOTE", TipoParametro::Memo, "Lote", 4, "FILTRARLOTE", false},
        {"CAMARA", TipoParametro::Memo, "Câmara", 2, "FILTRARCAMARA", false},
        {"PROCEDENCIA", TipoParametro::Memo, "Habilitação", 3, "FILTRARPROCEDENCIA", true},
        {"SEQUENCIA", TipoParametro::Codigo, "Lote", 0, "", false},
        {"ID_DESTINO_ABATE", TipoParametro::Codigo, "Habilitação", 0, "", false},
        {"ID_CAMARA", TipoParametro::Codigo, "Câmara", 0, "", false},
    };
    for (const Caso& c : casos) {
        const Parametro& q = p(c.nome);
        EXPECT_EQ(q.tipo, c.tipo) << c.nome;
        EXPECT_EQ(q.rotulo, QString::fromUtf8(c.rotulo)) << c.nome;
        EXPECT_EQ(q.chave, c.chave) << c.nome;
        EXPECT_EQ(q.sinalizador, QString::fromLatin1(c.sinalizador)) << c.nome;
        EXPECT_EQ(q.textual, c.textual) << c.nome;
        // Every one of these parameters must offer a lookup.
        EXPECT_TRUE(static_cast<bool>(q.pesquisa)) << c.nome;
    }
    // The memos' lists reach SQL only through their keys and flags.
    EXPECT_EQ(d.le(p("lotes"), QStringLiteral("3,1")), (QVariantList{3LL, 1LL}));
    // The textual memo yields strings and the numeric one long long, each keeping the typed order.
    EXPECT_EQ(d.le(p("habilitacoes"), QStringLiteral("UE,CHI")), (QVariantList{QStringLiteral("UE"), QStringLiteral("CHI")}));
}

TEST_F(FiltrosPesquisaTeste, LoteSoComDataEListaOsLotesDoDiaQueOMemoNaoTem) {
    // Captures warnings into avisos instead of showing dialogs, for the rest of this test.
    DialogosRoteirizados dialogos;
    // With a null date both lot lookups refuse to open and each warns once, hence the two
    // identical messages.
    v.define(QStringLiteral("DATA_ABATE"), QDate());
    EXPECT_FALSE(p("LOTE").pesquisa(d, v).has_value());
    EXPECT_FALSE(p("SEQUENCIA").pesquisa(d, v).has_value());
    EXPECT_EQ(dialogos.avisos, (QStringList{QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. "),
                                            QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote. ")}));

    v.define(QStringLiteral("DATA_ABATE"), QDate::currentDate());
    // SEQUENCIA lists every lot of the day without excluding anything; the demo day has sequences
    // 1, 2 and 3.
    const QStringList todos = lista(*p("SEQUENCIA").pesquisa(d, v));
    for (const char* sequencia : {"1", "2", "3"})
        EXPECT_TRUE(todos.contains(QString::fromLatin1(sequencia))) << todos.join(',').toStdString();
    // The memo's lookup leaves out what the memo holds (written under its key before it opens).
    LimpaClausulaIn(4);
    InsereClausulaIn(4, 2);
    // The memo's lookup must be the full list minus the held value. The size check shows that
    // nothing else drops out.
    const QStringList faltam = lista(*p("LOTE").pesquisa(d, v));
    EXPECT_FALSE(faltam.contains(QStringLiteral("2")));
    EXPECT_EQ(faltam.size(), todos.size() - todos.count(QStringLiteral("2")));
    // Cleared so that later lookups under key 4 exclude nothing.
    LimpaClausulaIn(4);
}

TEST_F(FiltrosPesquisaTeste, CamarasEHabilitacoesDaEmpresaDaLinha) {
    EXPECT_EQ(lista(*p("ID_CAMARA").pesquisa(d, v)), (QStringList{"7101", "7102"}));
    LimpaClausulaIn(2);
    // Key 2 is CAMARA's chave, so holding 7101 leaves only 7102.
    InsereClausulaIn(2, 7101);
    EXPECT_EQ(lista(*p("CAMARA").pesquisa(d, v)), QStringList{"7102"});
    LimpaClausulaIn(2);
    // Habilitations in priority order; the memo's codes are left out.
    LimpaClausulaIn(3);
    // Key 3 belongs to the textual habilitation memo, so the held value is a string.
    InsereClausulaIn(3, QStringLiteral("CHI"));
    const QStringList habilitacoes = lista(*p("PROCEDENCIA").pesquisa(d, v));
    EXPECT_EQ(habilitacoes.mid(0, 3), (QStringList{"UE", "LTE", "MI"}));
    LimpaClausulaIn(3);
}

TEST_F(FiltrosPesquisaTeste, DescricaoAoLadoDoCodigoEAvisoDoCodigoDesconhecido) {
    // Lot descriptions depend on the date, so it must be set before the lot cases.
    v.define(QStringLiteral("DATA_ABATE"), QDate::currentDate());
    struct Caso {
        const char* nome;
        QVariant codigo;
        std::optional<QString> descricao;
    };
    const Caso casos[] = {
        {"SEQUENCIA", 0LL, QStringLiteral("<Todos>")},
        {"SEQUENCIA", 1LL, QStringLiteral("( 1 )João Antônio Figueiredo - Fazenda Santa Fé")},
        {"SEQUENCIA", 9999LL, std::nullopt},
        {"ID_DESTINO_ABATE", 0LL, QStringLiteral("<Todas>")},
        {"ID_DESTINO_ABATE", 2LL, QStringLiteral("CHI - China")},
        {"ID_DESTINO_ABATE", 9121LL, std::nullopt},  // an export destination is no habilitation
        {"ID_CAMARA", 7102LL, QStringLiteral("Resfriamento Mercado Interno - 2")},
        {"ID_CAMARA", 1LL, std::nullopt},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(d.descricao(p(c.nome), c.codigo, v), c.descricao) << c.nome << " " << c.codigo.toString().toStdString();

    // The run checks the codes: an unknown one is named in its own words.
    DialogosRoteirizados dialogos;
    // Chamber 1 is unknown, so validation fails with the chamber warning.
    v.define(QStringLiteral("ID_CAMARA"), 1LL);
    EXPECT_FALSE(d.valida(v));
    v.define(QStringLiteral("ID_CAMARA"), 7101LL);
    // The chamber is now known, but lot 9999 is not on the day, so it fails again with the lot
    // warning.
    v.define(QStringLiteral("SEQUENCIA"), 9999LL);
    EXPECT_FALSE(d.valida(v));
    EXPECT_EQ(dialogos.avisos, (QStringList{QStringLiteral("Câmara não cadastrada no Sistema!"),
                                            QStringLiteral("Lote não encontrado na Data do Abate!")}));
    // Sequence 2 exists on the day, so every code is known and validation passes.
    v.define(QStringLiteral("SEQUENCIA"), 2LL);
    EXPECT_TRUE(d.valida(v));

    // The header echoes the description.
    QStringList eco;
    // eco yields label and text pairs; the label carries its colon, as in "Câmara:".
    for (const auto& [rotulo, texto] : d.eco(v))
        eco << rotulo + QLatin1Char(' ') + texto;
    EXPECT_TRUE(eco.contains(QStringLiteral("Câmara: Resfriamento Exportação - 1"))) << eco.join('\n').toStdString();
    EXPECT_TRUE(eco.contains(QStringLiteral("Habilitação: <Todas>"))) << eco.join('\n').toStdString();
}

// The schedule computes the lot routines for the whole day in its SQL: each lot's texts and
// habilitation equal what the routines give for it, on the demo day and in both layouts.
TEST_F(FiltrosPesquisaTeste, EscalaIgualAsRotinasPorLote) {
    // Both layouts (with and without GTA) times both pen orders make four runs of the schedule.
    for (const char* gta : {"0", "1"}) {
        for (const char* ordenar : {"0", "1"}) {
            EscalaAbate logica(RegistroRelatorios::variante(QStringLiteral("Ex_F_REscalaAbateV7")));
            // linha 0 and empresa 0 take every line and company for today, so all demo lots are
            // compared.
            logica.defineParametro(QStringLiteral("linha"), QStringLiteral("0"));
            logica.defineParametro(QStringLiteral("empresa"), QStringLiteral("0"));
            // The schedule reads the date as dd/MM/yyyy.
            logica.defineParametro(QStringLiteral("data"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
            logica.defineParametro(QStringLiteral("imprimir"), QString::fromLatin1(gta));
            logica.defineParametro(QStringLiteral("ordenar"), QString::fromLatin1(ordenar));
            logica.roda();
            const ConjuntoDados& dados = logica.dadosPrincipais();
            int comparados = 0;
            for (int i = 0; i < dados.linhas(); ++i) {
                // Only the lot's middle row carries SEQUENCIA, so each lot is compared exactly
                // once.
                if (dados.valor(i, QStringLiteral("SEQUENCIA")).isNull())
                    continue;
                // Computes per lot what the schedule inlines. The rancher comes from the lot, else
                // from the order, else from the advisor only when the order has no owner, each cut
                // to 200 characters. Pens come in order ordenar+1, GTA only in the GTA layout, and
                // the next habilitation from the procedência routine.
                Consulta r(QStringLiteral(
                    "SELECT la.id_lote_abate,\n"
                    "       coalesce(nullif(left(velta_pec.pkg_lote_abate__nome_pecuarista_lote(la.id_lote_abate), 200), ''),\n"
                    "                nullif(left(velta_pec.pkg_lote_abate__nome_pecuarista(la.id_ordem_compra_gado), 200), ''),\n"
                    "                CASE WHEN oc.id_entidade_proprietario IS NULL THEN ac.nome END) AS pecuarista,\n"
                    "       left(velta_pec.pkg_lote_abate__propriedade_rural_lote(la.id_lote_abate), 200) AS cidades,\n"
                    "       trim(velta_pec.pkg_lote_abate__currais(la.id_lote_abate, :ordenar + 1, 0, :gta)) AS curral,\n"
                    "       CASE WHEN :layout_gta = 1 THEN left(velta_pec.pkg_registro_abate__gta_lote_abate(\n"
                    "            la.id_ordem_compra_gado, la.id_lote_abate, 1), 500) END AS gta,\n"
                    "       left(velta_pec.pkg_registro_abate__especie_lote_abate(la.id_ordem_compra_gado, la.id_lote_abate), 500) AS especie,\n"
                    "       velta_pec.pkg_historico_anomalia_dia__retorna_proxima_procedencia(0, 0, la.id_lote_abate) AS sigla\n"
                    "  FROM velta_pec.lote_abate la\n"
                    "  JOIN velta_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
                    "  LEFT JOIN velta_ven.entidade ac ON ac.id_entidade = oc.id_entidade_acessor\n"
                    " WHERE la.id_ordem_compra_gado = :ordem AND la.sequencia = :sequencia\n"
                    "   AND la.data >= current_date AND la.data < current_date + 1"));
                // ordenar 0 or 1 becomes pen order 1 or 2 in the SQL; gta feeds both the pen
                // routine and the layout switch.
                r.param(QStringLiteral("ordenar"), QString::fromLatin1(ordenar).toInt());
                r.param(QStringLiteral("gta"), QString::fromLatin1(gta).toInt());
                r.param(QStringLiteral("layout_gta"), QString::fromLatin1(gta).toInt());
                // The row's order and sequence, with today's date, pick exactly one lot.
                r.param(QStringLiteral("ordem"), dados.valor(i, QStringLiteral("ORDEM_COMPRA")));
                r.param(QStringLiteral("sequencia"), dados.valor(i, QStringLiteral("SEQUENCIA")));
                // ASSERT: a row whose lot the query cannot find ends the whole test, including the
                // remaining combinations.
                ASSERT_TRUE(r.abrePrimeira());
                // Compares as text, so a null on either side reads as empty.
                const auto igual = [&](const char* coluna, const QVariant& esperado) {
                    EXPECT_EQ(dados.valor(i, QString::fromLatin1(coluna)).toString(), esperado.toString())
                        << coluna << " lote " << r.valor(QStringLiteral("id_lote_abate")).toString().toStdString();
                };
                igual("PECUARISTA", r.valor(QStringLiteral("pecuarista")));
                igual("CURRAL", r.valor(QStringLiteral("curral")));
                igual("GTA", r.valor(QStringLiteral("gta")));
                igual("ESPECIE", r.valor(QStringLiteral("especie")));
                igual("SIGLA", r.valor(QStringLiteral("sigla")));
                // PROCEDENCIA is compared only when the routine returns cities.
                if (!r.valor(QStringLiteral("cidades")).isNull())
                    igual("PROCEDENCIA", r.valor(QStringLiteral("cidades")));
                ++comparados;
            }
            // Requires at least five lots per combination, so an empty day cannot pass.
            EXPECT_GE(comparados, 5) << gta << ordenar;
        }
    }
}

// The exportables summary counts the traced heads itself; the routine's count for the line and
// day is the same, also with untraced records of an untraced lot.
TEST_F(FiltrosPesquisaTeste, ResumoExportaveisContaOsRastreadosComoARotina) {
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao, data)\n"
        "VALUES (9401, 1, 1, '2031-04-10'), (9402, 1, 1, '2031-04-10');\n"
        "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, id_ordem_compra_gado,\n"
        "  id_destino_abate, rastreado) VALUES (9401, 1, '2031-04-10', 1, 9401, 1, 1), (9402, 1, '2031-04-10', 2, 9402, 1, 0);\n"
        "INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, codigo_empresa, sequencia_abate, id_lote_abate)\n"
        "SELECT 940000 + n, '2031-04-10', 1, n, CASE WHEN n <= 7 THEN 9401 ELSE 9402 END FROM generate_series(1, 10) n"));
    ResumoExportaveis logica(RegistroRelatorios::variante(QStringLiteral("Ex_F_RResumoExportaveisPosAbateV6")));
    logica.defineParametro(QStringLiteral("linha"), QStringLiteral("1"));
    logica.defineParametro(QStringLiteral("data"), QStringLiteral("10/04/2031"));
    logica.roda();
    const QVariant rotina = Consulta::escalar(
        QStringLiteral("SELECT velta_pec.pkg_ordem_compra_gado__total_abatido_rastreado(1, '2031-04-10')"));
    // The routine is pinned to 7 first, so the equality below cannot pass with both counts equally
    // wrong.
    EXPECT_EQ(rotina.toInt(), 7);
    EXPECT_EQ(logica.dadosPrincipais().valor(0, QStringLiteral("TOTAL")).toInt(), rotina.toInt());
}
