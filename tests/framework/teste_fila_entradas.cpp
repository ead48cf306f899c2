/*
 * Tests the queue that runs steps one at a time: a step started while another is running waits,
 * and the waiting steps run after the current one, in arrival order.
 */
#include "framework/fila_entradas.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <stdexcept>

// The inner steps are queued (one pending inside the outer step), so "a" comes before "b", and "c"
// waits for "b".
TEST(FilaEntradasTeste, PassoQueChegaDuranteOutroEsperaSuaVez) {
    FilaEntradas fila;
    QStringList feitos;
    fila.executa([&] {
        fila.executa([&] {
            fila.executa([&] { feitos << QStringLiteral("c"); });
            feitos << QStringLiteral("b");
        });
        EXPECT_EQ(fila.pendentes(), 1);
        feitos << QStringLiteral("a");
    });
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(fila.ocupada());
}

// The exception leaves `executa` and the queue is free again, but the queued step stays waiting
// until the next `executa`, running right after "outro".
TEST(FilaEntradasTeste, FalhaSemExecutorDeixaAFilaUtilizavel) {
    FilaEntradas fila;
    QStringList feitos;
    EXPECT_THROW(fila.executa([&] {
        fila.executa([&] { feitos << QStringLiteral("depois"); });
        throw std::runtime_error("falhou");
    }),
                 std::runtime_error);
    EXPECT_FALSE(fila.ocupada());
    // The step left waiting runs with the next one.
    fila.executa([&] { feitos << QStringLiteral("outro"); });
    EXPECT_EQ(feitos, (QStringList{QStringLiteral("outro"), QStringLiteral("depois")}));
}
