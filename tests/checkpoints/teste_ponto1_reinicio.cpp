// The database server restarted under a running first checkpoint: the station says so, comes back
// by itself and records every animal exactly once. The test stops and starts the test cluster, so
// it runs alone.
#include "tests/checkpoints/tela_ponto1.h"

#include <QProcess>

namespace {
using namespace tela_ponto1;

void servidor(const QString& comando) {
    QProcess p;
    p.start(QStringLiteral(VELTA_DB_TOOL), {comando});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class ReinicioServidorTeste : public PontoTelaTeste {
protected:
    void TearDown() override {
        servidor(QStringLiteral("start"));  // whatever the test left, the next ones need it
        PontoTelaTeste::TearDown();
    }

    qint64 sequencias(const QString& brinco) {
        return Consulta::escalar(QStringLiteral("SELECT count(*) FROM velta_pec.registro_abate "
                                                " WHERE data_abate = :d AND numero_brinco = :b"),
                                 {{QStringLiteral("d"), kDia}, {QStringLiteral("b"), brinco}})
            .toLongLong();
    }
};

TEST_F(ReinicioServidorTeste, ServidorReiniciadoEntreConfirmacoesEstacaoVoltaSemPerderNemDobrar) {
    abreNoLote();
    le(kBoi);
    le(QStringLiteral("0042"));
    le(QStringLiteral("900000"));
    ASSERT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));

    // Restarted between two animals: the next reading finds the session gone.
    servidor(QStringLiteral("stop"));
    servidor(QStringLiteral("start"));
    EXPECT_NO_THROW(le(kVaca));
    EXPECT_EQ(mensagem(),
              QStringLiteral("A conexão com o banco de dados foi perdida e restabelecida. Repita a leitura!"));
    EXPECT_TRUE(logica.estado().mensagens.tecnica.startsWith(QStringLiteral("Mensagem Técnica: ")));
    le(kVaca);
    EXPECT_TRUE(logica.operacao().leuBrinco) << mensagem().toStdString();
    le(QStringLiteral("0043"));

    // Stopped while the animal waits for its confirmation: told, kept, confirmed once it is back.
    servidor(QStringLiteral("stop"));
    EXPECT_NO_THROW(le(QStringLiteral("900000")));
    EXPECT_TRUE(mensagem().startsWith(QStringLiteral("Sem conexão com o banco de dados!"))) << mensagem().toStdString();
    EXPECT_TRUE(logica.operacao().leuBrinco);
    servidor(QStringLiteral("start"));
    le(QStringLiteral("900000"));
    if (mensagem() != QStringLiteral("CONFIRMADO!")) {
        // The first use after the start may still find the old session: told once more.
        EXPECT_EQ(mensagem(), kRestabelecida);
        le(QStringLiteral("900000"));
    }
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));

    EXPECT_EQ(registrosDoDia(), 2);
    EXPECT_EQ(sequencias(kBoi), 1);
    EXPECT_EQ(sequencias(kVaca), 1);
    EXPECT_EQ(Consulta::escalar(QStringLiteral("SELECT string_agg(sequencia_abate::text, ',' ORDER BY sequencia_abate) "
                                               "  FROM velta_pec.registro_abate WHERE data_abate = :d"),
                                {{QStringLiteral("d"), kDia}})
                  .toString(),
              QStringLiteral("1,2"));
}

}  // namespace
