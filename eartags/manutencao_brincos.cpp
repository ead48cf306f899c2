/*
 * Keeps the lot list of one company and day in step with the buttons that reorganise that day's
 * slaughter sequence or undo the reorganisation. abre sets the date and current company, runs
 * pesquisa, reads the permissions, then recomputes visibility. pesquisa reads the day's flags
 * before reopening the lots; on a failure it restores the date and company of the lots still
 * shown. aplicaVisibilidade combines the in-progress flag with the permissions, so it only gives a
 * true result after LePermissoes has run. reorganiza and desfazReorganizacao share one helper that
 * confirms, runs the call and reports, turning database errors into a warning and a false result.
 */
#include "eartags/manutencao_brincos.h"

#include "eartags/sequencia_dia.h"
#include "framework/conjunto_editavel.h"
#include "module/consulta.h"
#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"
#include "module/sql_recurso.h"

#include <functional>

ManutencaoBrincos::ManutencaoBrincos(ConjuntoEditavel* lotes) : lotes_(lotes) {
    lotes_->defineSql(sqlRecurso(QStringLiteral(":/manutencao_brincos/lotes_dia.sql")));
}

QVector<EmpresaManutencao> ManutencaoBrincos::empresas() {
    // Only companies for which the permission function returns 1 are listed, ordered by their
    // description: the code padded to two digits, then the name.
    Consulta c(QStringLiteral(
        "SELECT codigo_empresa, to_char(codigo_empresa, 'FM09') || ' - ' || razao_social AS descricao\n"
        "  FROM velta_fis.empresa WHERE velta.permissao_empresa(codigo_empresa) = 1\n"
        " ORDER BY 2"));
    c.executa();
    QVector<EmpresaManutencao> lista;
    while (c.proximo())
        lista.append({static_cast<int>(c.inteiro(QStringLiteral("codigo_empresa"))),
                      c.texto(QStringLiteral("descricao"))});
    return lista;
}

void ManutencaoBrincos::abre(const QDate& hoje) {
    data = hoje;
    const QVariant atual = RetornaEmpresa();
    // A missing or zero current company is treated as no company chosen, which skips the day
    // checks and makes both day operations return false.
    empresa = atual.isNull() || atual.toInt() == 0 ? QVariant() : QVariant(atual.toInt());
    pesquisa();
    LePermissoes();
    // The permission alone would let a running day be reorganised: the guard of the search stays.
    aplicaVisibilidade();
}

void ManutencaoBrincos::PassaParametroMainQry(ConjuntoEditavel& conjunto) const {
    // A null company goes to the query as 0.
    conjunto.param(QStringLiteral("empresa"), empresa.isNull() ? QVariant(0) : QVariant(empresa.toInt()));
    conjunto.param(QStringLiteral("data"), data);
}

void ManutencaoBrincos::pesquisa() {
    PassaParametroMainQry(*lotes_);
    // Starting from the stored flag keeps it unchanged when no company is chosen and the check is
    // skipped.
    bool emAndamento = abateEmAndamento_;
    bool possuiReorganizacao = false;
    try {
        // Everything the day's buttons depend on is read before the lots shown are replaced.
        if (!empresa.isNull())
            emAndamento = lotesRastreadosEmAbate() > 0;
        possuiReorganizacao = !empresa.isNull() && PossuiReorganizacao(data, empresa.toInt());
        lotes_->reabre();
    } catch (...) {
        // The lots shown stay, and so does the day they belong to: reorganising acts on it.
        data = dataMostrada_;
        empresa = empresaMostrada_;
        PassaParametroMainQry(*lotes_);
        // The parameters are reset to the shown day before rethrowing, so the list's parameters
        // match the lots it still holds.
        throw;
    }
    // Only a successful search moves the remembered day and company, which the catch block
    // restores.
    dataMostrada_ = data;
    empresaMostrada_ = empresa;
    desfazerHabilitado = possuiReorganizacao;
    // With no company, the warning, the in-progress flag and the visibility keep their last
    // values; only desfazerHabilitado is updated, and it becomes false.
    if (!empresa.isNull()) {
        abateEmAndamento_ = emAndamento;
        if (abateEmAndamento_)
            dialogos().aviso(QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (") +
                             data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"));
        aplicaVisibilidade();
    }
}

void ManutencaoBrincos::aplicaVisibilidade() {
    // True only when no traced lot is still being slaughtered, the permissions have been read,
    // viewing is allowed and the reorganise permission is 1. Before LePermissoes runs, the result
    // is always false.
    const bool pode = !abateEmAndamento_ && permissoesLidas_ && Permitido &&
                      permissoes.PERMITE_REORGANIZAR_SEQ_ABATE == 1;
    reorganizarVisivel = pode;
    desfazerVisivel = pode;
}

void ManutencaoBrincos::LePermissoes() {
    // Reset first, so a missing row leaves every permission at 0 and Permitido false.
    permissoes = {};
    Consulta c(QStringLiteral(
        "SELECT coalesce(visualiza_rastreabilidade, 0) AS visualiza_rastreabilidade,\n"
        "       coalesce(permite_reorganizar_seq_abate, 0) AS permite_reorganizar_seq_abate,\n"
        "       coalesce(permite_imp_etq_man_brinco, 0) AS permite_imp_etq_man_brinco\n"
        "  FROM velta.pkg_velta__permissoes_manutencao_brincos()"));
    if (c.abrePrimeira()) {
        permissoes.VISUALIZA_RASTREABILIDADE = static_cast<int>(c.inteiro(QStringLiteral("visualiza_rastreabilidade")));
        permissoes.PERMITE_REORGANIZAR_SEQ_ABATE =
            static_cast<int>(c.inteiro(QStringLiteral("permite_reorganizar_seq_abate")));
        permissoes.PERMITE_IMP_ETQ_MAN_BRINCO = static_cast<int>(c.inteiro(QStringLiteral("permite_imp_etq_man_brinco")));
    }
    Permitido = permissoes.VISUALIZA_RASTREABILIDADE == 1;
    permissoesLidas_ = true;
}

int ManutencaoBrincos::lotesRastreadosEmAbate() const {
    if (empresa.isNull())
        return 0;
    Consulta c(sqlRecurso(QStringLiteral(":/manutencao_brincos/abate_em_andamento.sql")));
    c.param(QStringLiteral("data"), data).param(QStringLiteral("empresa"), empresa.toInt());
    // No row reads as zero lots in progress.
    return c.abrePrimeira() ? static_cast<int>(c.inteiro(QStringLiteral("quantidade"))) : 0;
}

namespace {
bool executaOperacaoDia(const QString& pergunta, const QString& sucesso, const std::function<void()>& operacao) {
    // Answering No returns false without running anything or showing a message.
    if (!dialogos().pergunta(pergunta))
        return false;
    try {
        operacao();
    } catch (const ErroBanco& e) {
        dialogos().aviso(QStringLiteral("Erro:") + e.mensagem());
        return false;
    } catch (const ErroVelta& e) {
        dialogos().aviso(QStringLiteral("Erro:") + e.mensagem());
        return false;
    }
    dialogos().aviso(sucesso);
    return true;
}
}  // namespace

bool ManutencaoBrincos::reorganiza() {
    if (empresa.isNull())
        return false;
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    // data and empresa are read through this when the operation runs, and the lot list is not
    // reopened here.
    return executaOperacaoDia(
        QStringLiteral("Deseja reorganizar toda a sequência de abate do dia: ") + dia + QStringLiteral("?"),
        QStringLiteral("Sequência organizada com sucesso!"),
        [this] { ReorganizaSequenciaDia(data, empresa.toInt()); });
}

bool ManutencaoBrincos::desfazReorganizacao() {
    if (empresa.isNull())
        return false;
    const QString dia = data.toString(QStringLiteral("dd/MM/yyyy"));
    return executaOperacaoDia(
        QStringLiteral("Deseja Desfazer a reorganização de toda a sequência do abate do dia: ") + dia +
            QStringLiteral("?"),
        QStringLiteral("Reorganização desfeita com Sucesso!"),
        [this] { DesfazReorganizacaoDia(data, empresa.toInt()); });
}
