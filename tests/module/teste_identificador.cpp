/*
 * Checks identificadorValido: plain or dotted names of up to three parts pass, while empty,
 * digit-first, quoted, spaced, punctuated or appended-statement text fails.
 */
#include "module/identificador.h"

#include <gtest/gtest.h>

TEST(IdentificadorTeste, AceitaSoNomesSimplesOuQualificados) {
    for (const char* bom : {"campo", "VELTA.CONFIG_VELTA", "velta_pec.sq_registro_abate",
                            "Versao_Rastreabilidade", "db.esquema.tabela"})
        EXPECT_TRUE(identificadorValido(QString::fromUtf8(bom))) << bom;
    for (const char* ruim : {"", "1campo", "campo; DROP TABLE x", "a.b.c.d", "campo--", "a b",
                             "upper(x)", "\"campo\"", "campo,outro", ".campo", "campo."})
        EXPECT_FALSE(identificadorValido(QString::fromUtf8(ruim))) << ruim;
}
