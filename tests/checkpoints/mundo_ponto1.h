/*
 * Builds one slaughter day in the test database for gtest tests of the first line checkpoint.
 * SetUp runs the base SetUp and then a single administrator script that first moves, clears or
 * deactivates the existing age bands, default lines and species, and then inserts the
 * destinations, bands, breeds, genera, lots, GTAs, receptions and DIAs described below. Tests then
 * add their own slaughter records with registra. registra depends on lots and DIAs from that
 * script, so it must only be called after SetUp.
 */
#pragma once

#include "tests/support/banco_teste.h"

#include <QDate>

// A small slaughter day for the first line checkpoint, on 2026-12-12 (company 1):
// - destinations TUE (9001: every DIA motive disqualifies; chronology required up to month 30,
//   motive CRO30; "SB-EX" replaced by "EXP-UE") and TMI (9002: a missing DIA does not
//   disqualify, a sex divergence does);
// - age bands 901 (0–12), 902 (13–24), 903 (25–29), 904 (30–48) (the demo's bands are moved
//   out of these months); breeds 9001 (line 9001) and 9002 (no line; default line 9002);
// - lot 9301 (TUE, pen 9301) and lot 9302 (TMI, pen 9302) of purchase order 9301;
// - GTA 9301 received into pen 9301 (DIA 9301 "105500000093011": M, 27 months, breed 9001;
//   DIA 9302 "1055000001234569": F, born 20 months ago), GTA 9303 received into pen 9302
//   (DIA 9305 "105500000093055"), GTA 9302 bound to lot 9302 without reception
//   (DIA 9304 "105500000093044");
// - genera 9001 (band 902 only), 9002 (bands 903, 904), 9003 (any band) and their records.
class MundoPonto1 : public TesteComBanco {
protected:
    // Must stay the same day as the '2026-12-12' literals in SetUp and registra; changing only one
    // of them puts the lots and the records on different days.
    static inline const QDate kDia{2026, 12, 12};

    // The base SetUp runs first, so this script's rows are added on top of whatever it prepares.
    void SetUp() override {
        TesteComBanco::SetUp();
        banco->executaComoAdministrador(QStringLiteral(
            "UPDATE velta_pec.idade SET meses_inicio = meses_inicio + 5000, meses_fim = meses_fim "
            "+ 5000;"
            "UPDATE velta_pec.linha_abate SET padrao = 0;"
            "UPDATE velta_pec.especie_gado SET ativo = 0;"
            "INSERT INTO velta_pec.motivo_desclassificacao (codigo, sigla, descricao, visib_calha, "
            "ativo) "
            "VALUES ('CRO30', 'C', 'Cronologia acima de 30 meses', 0, 1),"
            "  ('MAN1', 'M1', 'Contusão grave na região do dianteiro', 1, NULL),"
            "  ('MAN0', 'M0', 'Motivo desativado', 1, 0);"
            "INSERT INTO velta_pec.destino_abate (id_destino_abate, sigla, descricao, "
            "exigencia_cronologia,"
            "  mes_maximo_cronologia, motivo_desclass_cronologia, tipo_destino) VALUES "
            "  (9001, 'TUE', 'Teste UE', 1, 30, 'CRO30', 'P'), (9002, 'TMI', 'Teste MI', 0, NULL, "
            "NULL, 'P'),"
            "  (9003, 'TOU', 'Outro tipo', 0, NULL, NULL, 'X');"
            "INSERT INTO velta_pec.destino_abate_motivo (id_destino_abate, codigo_motivo, "
            "desclassifica) VALUES "
            "  (9001, 'B#D.I.A.', 1), (9001, 'S#D.I.A.', 1), (9001, 'I#D.I.A.', 1), (9001, "
            "'R#D.I.A.', 1),"
            "  (9001, 'S#RECEB', 1), (9001, 'CRO30', 1), (9001, 'GTA-V', 1), (9001, 'AB', 0),"
            "  (9001, 'MAN0', 1), (9002, 'B#D.I.A.', 0), (9002, 'S#D.I.A.', 1), (9002, 'I#D.I.A.', "
            "0),"
            "  (9003, 'B#D.I.A.', 1);"
            "INSERT INTO velta_pec.sigla_ident_rastreabilidade (id_destino_abate, sigla, "
            "identificacao_sigla)"
            "  VALUES (9001, 'SB-EX', 'EXP-UE');"
            "INSERT INTO velta_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, "
            "meses_fim) VALUES "
            "  (9001, 901, 'Até 12 meses', 0, 12), (9002, 902, '13 a 24 meses', 13, 24),"
            "  (9003, 903, '25 a 29 meses', 25, 29), (9004, 904, '30 a 48 meses', 30, 48);"
            "INSERT INTO velta_pec.linha_abate (id_linha_abate, descricao, padrao) VALUES "
            "  (9001, 'Linha Zebuínos', 0), (9002, 'Linha Padrão', 1);"
            "INSERT INTO velta_pec.raca (id_raca, codigo_raca, descricao, id_linha_abate) VALUES "
            "  (9001, 9001, 'Nelore Teste', 9001), (9002, 9002, 'Angus Teste', NULL);"
            "INSERT INTO velta_pec.genero (id_genero, descricao) VALUES "
            "  (9001, 'Jovem'), (9002, 'Adulto'), (9003, 'Livre');"
            "INSERT INTO velta_pec.genero_idade (id_genero, id_idade) VALUES (9001, 9002), (9002, "
            "9003),"
            "  (9002, 9004);"
            "INSERT INTO velta_pec.especie_gado (id_especie_gado, descricao, sexo, id_genero, "
            "ativo) VALUES "
            "  (9001, 'Garrote T', 'M', 9001, 1), (9002, 'Boi T', 'M', 9002, 1),"
            "  (9003, 'Vaca T', 'F', 9002, 1), (9004, 'Novilha T', 'F', 9003, 1),"
            "  (9005, 'Boi Inativo T', 'M', 9003, 0), (9006, 'Sem Gênero T', 'M', NULL, 1);"
            "INSERT INTO velta_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, "
            "  id_linha_producao, data) VALUES "
            "  (9301, 1, (SELECT min(id_linha_producao) FROM velta_pcp.linha_producao), "
            "'2026-12-12');"
            "INSERT INTO velta_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, "
            "id_ordem_compra_gado,"
            "  id_especie_gado, quantidade) VALUES (9301, 9301, 9003, 10);"
            "INSERT INTO velta_pec.curral (id_curral, codigo_empresa, descricao) VALUES "
            "  (9301, 1, 'T9301'), (9302, 1, 'T9302');"
            "INSERT INTO velta_pec.lote_abate (id_lote_abate, codigo_empresa, data, sequencia, "
            "  id_ordem_compra_gado, id_destino_abate) VALUES "
            "  (9301, 1, '2026-12-12', 91, 9301, 9001), (9302, 1, '2026-12-12', 92, 9301, 9002);"
            "INSERT INTO velta_pec.lote_abate_curral (id_lote_abate, id_curral, quantidade) VALUES "
            "  (9301, 9301, 10), (9302, 9302, 10);"
            "INSERT INTO velta_pec.gta (id_gta, numero_gta, id_lote_abate) VALUES "
            "  (9301, 'T9301', NULL), (9302, 'T9302', 9302), (9303, 'T9303', NULL);"
            "INSERT INTO velta_fro.equipamento (codigo_equipamento, descricao, carimbo_recepcao) "
            "VALUES "
            "  (9001, 'Carreta 1', 'ST-A'), (9002, 'Carreta 2', 'ST-B'), (9003, 'Carreta 3', NULL);"
            "INSERT INTO velta_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, "
            "  data_chegada, equipamento_codigo) VALUES "
            "  (9301, 9301, '2026-12-11', 9001), (9302, 9301, '2026-12-11', 9002),"
            "  (9303, 9301, '2026-12-11', 9001), (9304, 9301, '2026-12-11', 9002),"
            "  (9305, 9301, '2026-12-11', 9003);"
            "INSERT INTO velta_pec.item_recebimento_gado (id_item_recebimento_gado, "
            "  id_recebimento_gado, id_gta, id_curral, id_especie_gado, quantidade) VALUES "
            "  (9301, 9301, 9301, 9301, 1, 5), (9302, 9302, 9303, 9302, 1, 5),"
            "  (9303, 9303, 9301, 9301, 1, 1), (9304, 9304, 9301, 9301, 1, 1),"
            "  (9305, 9305, 9301, 9301, 1, 1);"
            "INSERT INTO velta_pec.dia (id_dia, numero_dia, id_gta, sexo, idade_meses, "
            "data_nascimento,"
            "  id_raca) VALUES "
            "  (9301, '105500000093011', 9301, 'M', 27, NULL, 9001),"
            "  (9302, '1055000001234569', 9301, 'F', NULL,"
            "   localtimestamp(0) - interval '20 months' - interval '3 days', NULL),"
            "  (9304, '105500000093044', 9302, 'M', NULL, NULL, NULL),"
            "  (9305, '105500000093055', 9303, 'F', 14, NULL, 9002);"));
    }

    // A slaughter record of the day (columns given as SQL literals).
    void registra(int id, int lote, const char* idDia, const char* brinco,
                  const char* sexo = "NULL") {
        // Arguments are spliced in as raw SQL text, so idDia, brinco and sexo must be complete
        // literals: for example, registra(1, 9301, "9301", "'105500000093011'", "'M'"). The
        // default "NULL" stores an SQL NULL sex. The date and company are fixed to the fixture's.
        // The three strings are filled in one arg call, which replaces %3–%5 in a single pass.
        banco->executaComoAdministrador(
            QStringLiteral("INSERT INTO velta_pec.registro_abate (id_registro_abate, data_abate, "
                           "codigo_empresa, id_lote_abate, id_dia, numero_brinco, sexo) VALUES "
                           "(%1, '2026-12-12', 1, %2, %3, %4, %5)")
                .arg(id)
                .arg(lote)
                .arg(QString::fromUtf8(idDia), QString::fromUtf8(brinco), QString::fromUtf8(sexo)));
    }
};
