#pragma once

#include <QString>
#include "tests/support/impressao_qt.h"

#include <gtest/gtest.h>

// A fresh database for one test, cloned from the template the fixture prepared, and the module
// connected to it through its own export as the host would do.
class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();

    const QString& nome() const { return nome_; }
    // "SERVER NAME" of this database.
    QString servidor() const;
    // The parameter text for DBSyncXE with the demo user.
    QString textoParametros(const QString& empresa = QStringLiteral("1")) const;
    // Runs SQL as administrator on this database (set-up of special cases).
    void executaComoAdministrador(const QString& sql) const;
    // The first column of the first row of a query run as administrator (empty without rows).
    QString valorComoAdministrador(const QString& sql) const;

    static QString pastaSocket();
    static int porta();
    static QString senhaUsuario();

private:
    QString nome_;
};

// Test base: the module started and connected to a fresh database; freed afterwards.
class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    BancoTeste* banco = nullptr;
};
