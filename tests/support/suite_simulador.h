#pragma once

#include "module/configuracao_modulo.h"
#include "tests/ecotrace/simulador_teste.h"

#include <QJsonObject>
#include <QVector>

// A database test suite with the EcoTrace simulator: one simulator per suite, trusted through its
// test CA; apontaSimulador() points the demo accounts of the test's database at it and starts the
// test with the normal answers and an empty journal. The binary compiles
// tests/ecotrace/simulador_teste.cpp and defines VELTA_ECOTRACE_SIM.
template <class Base>
class ComSimuladorEcoTrace : public Base {
protected:
    static void SetUpTestSuite() {
        sim = new SimuladorTeste(ConfiguracaoModulo::pastaConfiguracao() +
                                 QStringLiteral("/senha-ecotrace-simulador"));
        qputenv("VELTA_ECOTRACE_CA_BUNDLE", sim->ca().toLocal8Bit());
    }
    static void TearDownTestSuite() {
        qunsetenv("VELTA_ECOTRACE_CA_BUNDLE");
        delete sim;
        sim = nullptr;
    }

    void apontaSimulador() {
        this->banco->executaComoAdministrador(SimuladorTeste::sqlApontaContas(sim->url()));
        sim->roteiro({});
        sim->limpaDiario();
    }

    // The requests the simulator received on the path, in order.
    static QVector<QJsonObject> envios(const QString& caminho) {
        QVector<QJsonObject> saida;
        for (const QJsonObject& p : sim->diario())
            if (p.value(QStringLiteral("caminho")).toString() == caminho)
                saida.append(p);
        return saida;
    }

    static inline SimuladorTeste* sim = nullptr;
};
