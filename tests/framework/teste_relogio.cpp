/*
 * Checks relogiosConferem. Server and local times agree when they differ by at most three hours
 * either way, with both bounds included. Times are compared as read on the wall clock, whatever
 * their zone.
 */
#include "framework/exibe_formulario.h"

#include <gtest/gtest.h>

TEST(RelogiosConferemTeste, ToleranciaDeTresHorasExatas) {
    const QDateTime servidor(QDate(2026, 12, 15), QTime(10, 0, 0));
    struct Caso {
        qint64 segundos;
        bool confere;
    };
    const Caso casos[] = {
        {0, true},
        {3 * 3600, true},
        {-3 * 3600, true},
        {3 * 3600 + 1, false},
        {-3 * 3600 - 1, false},
        {-24 * 3600, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(relogiosConferem(servidor, servidor.addSecs(c.segundos)), c.confere) << c.segundos;
}

TEST(RelogiosConferemTeste, ComparaHorasDeParedeQualquerQueSejaOFuso) {
    const QDateTime servidor(QDate(2026, 12, 15), QTime(23, 0, 0), Qt::UTC);
    // 23:00 and 01:59:59 the next day are 2 h 59 min 59 s apart as read, inside the tolerance
    // whatever the machine's zone.
    const QDateTime local(QDate(2026, 12, 16), QTime(1, 59, 59), Qt::LocalTime);
    EXPECT_TRUE(relogiosConferem(servidor, local));
}
