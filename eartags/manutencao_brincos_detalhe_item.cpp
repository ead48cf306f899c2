/*
 * Supplies the choice lists and the save for a record added by hand to a slaughter lot, working
 * through the ManutencaoBrincosDetalhe it holds by reference. dias, destinos and idades each run
 * one query through the local helper le, which turns the first two columns of every row into an
 * (id, text) option. dias then appends the three no-tag codes. grava checks the sex, the chosen
 * DIA and the age, works out the tag text, and passes the row to detalhe_.insereRegistro. Any
 * refusal shows a message and returns no id.
 */
#include "eartags/manutencao_brincos_detalhe_item.h"

#include "module/consulta.h"
#include "module/dialogs.h"

namespace {
// Column 0 becomes the option's value and column 1 its text. Parameters are bound by name before
// the single execution, and a query with no rows gives an empty list.
OpcoesLista le(const QString& sql, const QVector<QPair<QString, QVariant>>& params = {}) {
    Consulta c(sql);
    for (const auto& [nome, valor] : params)
        c.param(nome, valor);
    c.executa();
    OpcoesLista opcoes;
    while (c.proximo())
        opcoes.append({c.valor(0), c.valor(1).toString()});
    return opcoes;
}
}  // namespace

OpcoesLista ManutencaoBrincosDetalheItem::dias() const {
    // The one :lote value feeds both the lot join and the received-items function. A DIA qualifies
    // when its GTA was received for the lot or is linked to it, and no record on the lot's date
    // already uses it.
    OpcoesLista opcoes = le(QStringLiteral(
        "SELECT d.id_dia, d.numero_dia FROM velta_pec.dia d\n"
        "  JOIN velta_pec.lote_abate la ON la.id_lote_abate = CAST(:lote AS integer)\n"
        " WHERE (d.id_gta IN (SELECT i.id_gta FROM velta_pec.pkg_lote_abate__itens_recebidos(:lote) i)\n"
        "        OR d.id_gta IN (SELECT g.id_gta FROM velta_pec.gta g WHERE g.id_lote_abate = la.id_lote_abate))\n"
        "   AND NOT EXISTS (SELECT 1 FROM velta_pec.registro_abate r\n"
        "                    WHERE r.data_abate = la.data AND r.id_dia = d.id_dia)\n"
        " ORDER BY d.numero_dia"),
        {{QStringLiteral("lote"), detalhe_.lote.idLote}});
    // These codes are appended after the sorted DIAs. Their values 0, -1 and -2 are what grava
    // maps back to SB, SB_EX and NR, and they stay apart from real DIA ids, which are above 0.
    opcoes.append({0, detalhe_.SiglaRastreabilidade.SB});
    opcoes.append({-1, detalhe_.SiglaRastreabilidade.SB_EX});
    opcoes.append({-2, detalhe_.SiglaRastreabilidade.NR});
    return opcoes;
}

OpcoesLista ManutencaoBrincosDetalheItem::destinos() const {
    return le(QStringLiteral("SELECT id_tipificacao_gado, descricao FROM velta_pec.tipificacao_gado\n"
                             " WHERE coalesce(condenacao, 0) = 0 AND coalesce(ativo, 1) = 1 ORDER BY descricao"));
}

OpcoesLista ManutencaoBrincosDetalheItem::idades() const {
    return le(QStringLiteral("SELECT id_idade, descricao FROM velta_pec.idade ORDER BY meses_inicio"));
}

std::optional<qint64> ManutencaoBrincosDetalheItem::grava(const EscolhaItem& escolha) {
    // Only "M" and "F" pass. Anything else, the empty string included, is refused before any query
    // runs.
    if (escolha.sexo != QLatin1String("M") && escolha.sexo != QLatin1String("F")) {
        dialogos().aviso(QStringLiteral("Informe o sexo do animal."));
        return std::nullopt;
    }
    QString brinco;
    QVariant idDia;
    // Example: idDia 57 looks up that DIA's numero_dia, the tag becomes that number as text, and
    // 57 is stored as the DIA. A DIA deleted after the list was built comes back null and is
    // refused.
    if (escolha.idDia > 0) {
        const QVariant numero = Consulta::escalar(
            QStringLiteral("SELECT numero_dia FROM velta_pec.dia WHERE id_dia = :dia"), {{QStringLiteral("dia"), escolha.idDia}});
        if (numero.isNull()) {
            dialogos().aviso(QStringLiteral("DIA não encontrado."));
            return std::nullopt;
        }
        brinco = numero.toString();
        idDia = escolha.idDia;
    } else {
        // A non-positive idDia maps -1 to SB_EX, -2 to NR, and 0 or any other value to SB. In
        // these cases idDia stays an invalid QVariant, so the record carries no DIA.
        brinco = escolha.idDia == -1   ? detalhe_.SiglaRastreabilidade.SB_EX
                 : escolha.idDia == -2 ? detalhe_.SiglaRastreabilidade.NR
                                       : detalhe_.SiglaRastreabilidade.SB;
    }
    // A new record carries no species yet: the check follows the genus rule when it has one.
    if (!ManutencaoBrincosDetalhe::idadePermitida(escolha.idIdade, {})) {
        dialogos().erro(QStringLiteral("Idade não permitida para o gênero informado"), QStringLiteral(".:: Erro ::."));
        return std::nullopt;
    }
    return detalhe_.insereRegistro(idDia, brinco, escolha.sexo, escolha.idIdade, escolha.idTipificacao);
}
