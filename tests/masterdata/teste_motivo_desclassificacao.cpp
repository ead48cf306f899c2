// The disqualification reasons against the real database: a new reason gets one rule per active
// destination, slaughter destination rows keep their own result, the refusals write nothing, the
// rules are written in one transaction, and a delete takes the rules with the reason or leaves both.

#include "masterdata/motivo_desclassificacao.h"
#include "module/consulta.h"
#include "tests/masterdata/fixture_motivos.h"
#include "tests/support/banco_teste.h"
#include "tests/support/dialogos_roteirizados.h"

namespace {
// Fixture for the reason rules. FixtureMotivos has already deactivated the EX- export
// destinations, so the counts and lists below see only the demo's own destinations.
class MotivosDesclassificacaoTeste : public FixtureMotivos {
protected:
    // Reads a single value as the administrator, so the checks look at the tables directly and not
    // through the logic under test.
    QString valor(const QString& sql) { return banco->valorComoAdministrador(sql); }
    // The rules of a reason: "destination sigla:desclassifica/lote/result", ordered.
    QString regras(const QString& sigla) {
        // One destination's rule reads like CHI:0/0/NE. Rows are ordered by destination sigla and
        // joined with commas, and a reason with no rules gives '-', which the failure and delete
        // tests compare against.
        return valor(QStringLiteral("SELECT coalesce(string_agg(d.sigla || ':' || m.desclassifica || '/' || "
                                    "m.desclassificacao_lote || '/' || m.resultado_classificacao, ',' ORDER BY d.sigla), '-')\n"
                                    "  FROM velta_pec.destino_abate_motivo m JOIN velta_pec.destino_abate d USING (id_destino_abate)\n"
                                    " WHERE m.codigo_motivo = '%1'")
                         .arg(sigla));
    }
    // A new reason as the logic prepares it, with the given sigla and a lowercase description,
    // before anything is saved.
    MotivoDesclassificacao novo(const QString& sigla) {
        MotivoDesclassificacao m = logica.novo();
        m.sigla = sigla;
        m.descricao = QStringLiteral("motivo de teste");
        return m;
    }
    // Saves with the origin and destination rows exactly as the logic loads them for the sigla, as
    // when the user never touches those tabs.
    MotivosDesclassificacao::Gravacao grava(MotivoDesclassificacao& m) {
        return logica.grava(m, logica.procedencias(m.sigla), logica.destinos(m.sigla));
    }

    // Scripted dialogs: warnings, errors and questions raised by the logic land in its lists, and
    // yes/no answers are taken from its queue. Declared before logica, so it is built first and
    // destroyed last.
    DialogosRoteirizados roteiro;
    MotivosDesclassificacao logica;
};
}  // namespace

TEST_F(MotivosDesclassificacaoTeste, NovoMotivoSemTocarAsAbasGanhaUmaRegraPorDestinoAtivo) {
    // With SAN inactive, the expected rule list below has seven destinations and no SAN.
    banco->executaComoAdministrador(QStringLiteral("UPDATE velta_pec.destino_abate SET ativo = 0 WHERE sigla = 'SAN'"));
    // The new reason's number must be one more than the highest current one.
    const QString maior = valor(QStringLiteral("SELECT max(numero) FROM velta_pec.motivo_desclassificacao"));
    MotivoDesclassificacao m = novo(QStringLiteral("novo1"));
    EXPECT_EQ(m.codigo.toLongLong(), maior.toLongLong() + 1);
    EXPECT_TRUE(m.ativo);
    EXPECT_FALSE(m.interno);
    EXPECT_FALSE(m.visibTodos());
    ASSERT_EQ(grava(m), MotivosDesclassificacao::Gravacao::Gravada) << roteiro.erros.join('|').toStdString();
    // The save upper-cases the sigla, and the description too, as the last query shows.
    EXPECT_EQ(m.sigla, QStringLiteral("NOVO1"));
    // Every active destination gets a row with the defaults 0/0/NE, because grava received the
    // rows that procedencias and destinos loaded.
    EXPECT_EQ(regras(QStringLiteral("NOVO1")),
              QStringLiteral("CHI:0/0/NE,CONS:0/0/NE,EXP:0/0/NE,LTE:0/0/NE,MI:0/0/NE,MIN:0/0/NE,UE:0/0/NE"));
    EXPECT_EQ(valor(QStringLiteral("SELECT descricao || '|' || numero || '|' || ativo || '|' || interno "
                                   "FROM velta_pec.motivo_desclassificacao WHERE codigo = 'NOVO1'")),
              QStringLiteral("MOTIVO DE TESTE|%1|1|0").arg(maior.toLongLong() + 1));
}

TEST_F(MotivosDesclassificacaoTeste, CadaLinhaGuardaSeuResultadoEODestinoNaoHerdaODaUltimaProcedencia) {
    // EXP, a slaughter destination, already holds a HEMAT row with result NR before the edit.
    banco->executaComoAdministrador(QStringLiteral(
        "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, desclassifica, resultado_classificacao)\n"
        "SELECT id_destino_abate, 'HEMAT', 1, 'NR' FROM velta_pec.destino_abate WHERE sigla = 'EXP'"));
    MotivoDesclassificacao m = logica.le(QStringLiteral("HEMAT"));
    QVector<RegraDestino> origens = logica.procedencias(m.sigla);
    QVector<RegraDestino> destinos = logica.destinos(m.sigla);
    // HEMAT has five origins and three destinations in the demo data.
    ASSERT_EQ(origens.size(), 5);
    ASSERT_EQ(destinos.size(), 3);
    // The first origin gets lowercase ex and the rest NR, then the last is set to EX. So UE is
    // stored as EX (upper-cased) and SAN as EX, while EXP must keep its own NR rather than the
    // last origin's EX.
    for (int i = 0; i < origens.size(); ++i)
        origens[i].resultado = i == 0 ? QStringLiteral("ex") : QStringLiteral("NR");
    origens.last().resultado = QStringLiteral("EX");
    destinos[0].desclassificacaoLote = true;  // CONS, no row yet
    ASSERT_EQ(logica.grava(m, origens, destinos), MotivosDesclassificacao::Gravacao::Gravada);
    // Origins by priority: UE, CHI, LTE, MI, SAN (no priority last); destinations by code.
    EXPECT_EQ(regras(QStringLiteral("HEMAT")),
              QStringLiteral("CHI:1/0/NR,CONS:0/1/NE,EXP:1/0/NR,LTE:1/0/NR,MI:0/0/NR,MIN:0/0/NE,SAN:0/0/EX,UE:1/0/EX"));
    // Written again, the rows are updated by their keys, not duplicated.
    ASSERT_EQ(logica.grava(m, logica.procedencias(m.sigla), logica.destinos(m.sigla)),
              MotivosDesclassificacao::Gravacao::Gravada);
    // Five origins plus three destinations make 8 rows after two saves, so the second save updated
    // the rows instead of inserting new ones.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.destino_abate_motivo WHERE codigo_motivo = 'HEMAT'")),
              QStringLiteral("8"));
}

TEST_F(MotivosDesclassificacaoTeste, RecusasAvisamENaoGravamNada) {
    // One refused save: how to build the reason, the result put in every origin row, and the
    // single warning expected.
    struct Caso {
        const char* nome;
        std::function<MotivoDesclassificacao()> prepara;
        QString resultadoOrigem;
        QString aviso;
    };
    const Caso casos[] = {
        {"novo inativo",
         [&] {
             MotivoDesclassificacao m = novo(QStringLiteral("INAT1"));
             m.ativo = false;
             return m;
         },
         QStringLiteral("NE"), QStringLiteral("Atenção! Não é permitido inserir um motivo Inativo ")},
        {"interno desativado",
         [&] {
             MotivoDesclassificacao m = logica.le(QStringLiteral("AB"));
             m.ativo = false;
             return m;
         },
         QStringLiteral("NE"), QStringLiteral("Atenção! Não é permitido desativar um motivo interno!")},
        {"resultado XX",
         [&] { return novo(QStringLiteral("XX1")); }, QStringLiteral("XX"),
         QStringLiteral("Atenção!\n\nNão é Permitido informar XX no Resultado de Desclassificação.\nInforme NE ou NR.")},
    };
    // Row count and sum of ativo, with a null ativo counted as active. A refused save that
    // inserted a reason or deactivated one would change this string.
    const QString antes = valor(QStringLiteral(
        "SELECT count(*) || '/' || sum(coalesce(ativo, 1)) FROM velta_pec.motivo_desclassificacao"));
    const QString regrasAntes = valor(QStringLiteral("SELECT count(*) FROM velta_pec.destino_abate_motivo"));
    // Warnings are cleared per case, so each case must raise exactly its own warning.
    for (const Caso& c : casos) {
        roteiro.avisos.clear();
        MotivoDesclassificacao m = c.prepara();
        QVector<RegraDestino> origens = logica.procedencias(m.sigla);
        for (RegraDestino& r : origens)
            r.resultado = c.resultadoOrigem;
        EXPECT_EQ(logica.grava(m, origens, logica.destinos(m.sigla)), MotivosDesclassificacao::Gravacao::Recusada)
            << c.nome;
        EXPECT_EQ(roteiro.avisos, QStringList{c.aviso}) << c.nome;
    }
    // After all three refusals, neither table has changed.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) || '/' || sum(coalesce(ativo, 1)) FROM velta_pec.motivo_desclassificacao")),
              antes);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.destino_abate_motivo")), regrasAntes);
}

TEST_F(MotivosDesclassificacaoTeste, TodosMarcaOitoPontosENaoOEnderecamento) {
    MotivoDesclassificacao m = novo(QStringLiteral("TODOS1"));
    // marcaTodos sets the eight points from curral to quarteio and leaves enderecamento out, as
    // the stored 11111111/0 shows.
    m.marcaTodos(true);
    EXPECT_TRUE(m.visibTodos());
    EXPECT_FALSE(m.visibilidade[Enderecamento]);
    ASSERT_EQ(grava(m), MotivosDesclassificacao::Gravacao::Gravada);
    EXPECT_EQ(valor(QStringLiteral("SELECT visib_curral::text || visib_calha || visib_cronologia || visib_dif || visib_classfinal "
                                   "|| visib_ph || visib_camara || visib_quarteio || '/' || visib_enderecamento "
                                   "FROM velta_pec.motivo_desclassificacao WHERE codigo = 'TODOS1'")),
              QStringLiteral("11111111/0"));
    // Read back, the flag still holds. After Ph is cleared and Enderecamento is set, visibTodos is
    // false.
    MotivoDesclassificacao lido = logica.le(QStringLiteral("TODOS1"));
    EXPECT_TRUE(lido.visibTodos());
    lido.visibilidade[Ph] = false;
    lido.visibilidade[Enderecamento] = true;
    EXPECT_FALSE(lido.visibTodos());
}

TEST_F(MotivosDesclassificacaoTeste, RegrasSaoGravadasNumaTransacaoEOMotivoFica) {
    MotivoDesclassificacao m = novo(QStringLiteral("FALHA1"));
    QVector<RegraDestino> origens = logica.procedencias(m.sigla);
    QVector<RegraDestino> destinos = logica.destinos(m.sigla);
    for (RegraDestino& r : origens)
        r.desclassifica = true;
    // The last slaughter destination disappears while the reason is being edited.
    destinos.last().idDestinoAbate = 987654;
    // An unknown destination id makes the rule writing fail. The result is RegrasFalharam rather
    // than a refusal, with one warning.
    EXPECT_EQ(logica.grava(m, origens, destinos), MotivosDesclassificacao::Gravacao::RegrasFalharam);
    ASSERT_EQ(roteiro.avisos.size(), 1);
    EXPECT_TRUE(roteiro.avisos[0].startsWith(QStringLiteral("Problemas ao salvar desclassificações por Destino Abate.\n")))
        << roteiro.avisos[0].toStdString();
    // No rule row is left, so any rows written before the failure were rolled back with the rest.
    EXPECT_EQ(regras(QStringLiteral("FALHA1")), QStringLiteral("-"));
    // The reason itself stays saved and m.novo is cleared, so the next grava updates it instead of
    // inserting it again.
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.motivo_desclassificacao WHERE codigo = 'FALHA1'")),
              QStringLiteral("1"));
    EXPECT_FALSE(m.novo);
    // Saved again with the destination back, every row is written.
    destinos = logica.destinos(m.sigla);
    // With the destinations reloaded the save succeeds. The 5 rows with desclassifica = 1 are the
    // five origins set above.
    EXPECT_EQ(logica.grava(m, origens, destinos), MotivosDesclassificacao::Gravacao::Gravada);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.destino_abate_motivo WHERE codigo_motivo = 'FALHA1' "
                                   "AND desclassifica = 1")),
              QStringLiteral("5"));
}

TEST_F(MotivosDesclassificacaoTeste, ExclusaoLevaAsRegrasOuDeixaTudo) {
    // CRONO is the chronology reason of a destination: the database refuses to delete it.
    const QString regrasCrono = regras(QStringLiteral("CRONO"));
    ASSERT_NE(regrasCrono, QStringLiteral("-"));
    EXPECT_FALSE(logica.exclui(QStringLiteral("CRONO")));
    // The database refusal is shown as exactly one error.
    ASSERT_EQ(roteiro.erros.size(), 1);
    EXPECT_EQ(regras(QStringLiteral("CRONO")), regrasCrono);
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.motivo_desclassificacao WHERE codigo = 'CRONO'")),
              QStringLiteral("1"));

    MotivoDesclassificacao m = novo(QStringLiteral("APAGA1"));
    ASSERT_EQ(grava(m), MotivosDesclassificacao::Gravacao::Gravada);
    // A released product is added, so the delete must also remove its motivo_desclass_quarteio
    // row, as the last check shows.
    ASSERT_TRUE(logica.incluiProduto(QStringLiteral("APAGA1"), QStringLiteral("10101")));
    EXPECT_TRUE(logica.exclui(QStringLiteral("APAGA1")));
    EXPECT_EQ(regras(QStringLiteral("APAGA1")), QStringLiteral("-"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.motivo_desclassificacao WHERE codigo = 'APAGA1'")),
              QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM velta_pec.motivo_desclass_quarteio "
                                   "WHERE sigla_motivo_desclassificacao = 'APAGA1'")),
              QStringLiteral("0"));
}

TEST_F(MotivosDesclassificacaoTeste, DesativarGuardaQuemEQuandoEReativarLimpa) {
    // Deactivating HEMAT stores ativo 0 and a deactivation date, and the recorded user is the
    // session user in upper case.
    MotivoDesclassificacao m = logica.le(QStringLiteral("HEMAT"));
    m.ativo = false;
    ASSERT_EQ(grava(m), MotivosDesclassificacao::Gravacao::Gravada);
    EXPECT_EQ(valor(QStringLiteral("SELECT ativo || '|' || (data_desativacao IS NOT NULL) "
                                   "FROM velta_pec.motivo_desclassificacao WHERE codigo = 'HEMAT'")),
              QStringLiteral("0|true"));
    EXPECT_EQ(logica.le(QStringLiteral("HEMAT")).usuarioDesativacao.toString(),
              Consulta::escalar(QStringLiteral("SELECT upper(session_user)")).toString());
    // HEMAT is re-read before reactivating, so the edit starts from the stored row. Reactivation
    // sets both user and date to NULL, which the coalesce turns into --.
    m = logica.le(QStringLiteral("HEMAT"));
    m.ativo = true;
    ASSERT_EQ(grava(m), MotivosDesclassificacao::Gravacao::Gravada);
    EXPECT_EQ(valor(QStringLiteral("SELECT coalesce(usuario_desativacao, '-') || coalesce(data_desativacao::text, '-') "
                                   "FROM velta_pec.motivo_desclassificacao WHERE codigo = 'HEMAT'")),
              QStringLiteral("--"));
}

TEST_F(MotivosDesclassificacaoTeste, ProdutosLiberadosNoQuarteio) {
    // Codes of HEMAT's released products, in the order produtos returns them.
    auto codigos = [&] {
        QStringList l;
        for (const ProdutoLiberado& p : logica.produtos(QStringLiteral("HEMAT")))
            l << p.codigo;
        return l;
    };
    EXPECT_EQ(codigos(), (QStringList{"10102", "10103"}));
    EXPECT_TRUE(logica.incluiProduto(QStringLiteral("HEMAT"), QStringLiteral("10101")));
    // Product 99999 is refused and, as the next check shows, not added.
    EXPECT_FALSE(logica.incluiProduto(QStringLiteral("HEMAT"), QStringLiteral("99999")));
    EXPECT_EQ(codigos(), (QStringList{"10101", "10102", "10103"}));
    // The first confirmation is answered no, so nothing is deleted; the second is answered yes.
    // The same question is asked both times.
    roteiro.respostasSimNao.enqueue(false);
    EXPECT_FALSE(logica.excluiProduto(QStringLiteral("HEMAT"), QStringLiteral("10102")));
    roteiro.respostasSimNao.enqueue(true);
    EXPECT_TRUE(logica.excluiProduto(QStringLiteral("HEMAT"), QStringLiteral("10102")));
    EXPECT_EQ(roteiro.perguntas, (QStringList(2, QStringLiteral("Deseja excluir o Produto Selecionado?"))));
    EXPECT_EQ(codigos(), (QStringList{"10101", "10103"}));
    // The search lists only products not yet released.
    Consulta c(MotivosDesclassificacao::sqlProdutosDisponiveis());
    c.param(QStringLiteral("sigla"), QStringLiteral("HEMAT")).executa();
    QStringList disponiveis;
    while (c.proximo())
        if (!c.valor(0).toString().startsWith(QLatin1String("CARC-")))  // carcass products of the classification demo
            disponiveis << c.valor(0).toString();
    EXPECT_EQ(disponiveis, (QStringList{"10102", "10201"}));
}
