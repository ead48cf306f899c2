#pragma once

#include "tests/support/banco_teste.h"

// The reasons tests count destinations and products: the export destinations and carcass
// products other areas' demo data add are kept out of their way.
class FixtureMotivos : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(
            QStringLiteral("UPDATE velta_pec.destino_abate SET ativo = 0 WHERE sigla LIKE 'EX-%'"));
    }
};
