/*
 * Drives the upload of graphic files to a label printer through the database's clause table.
 * carrega reads the packages and the layouts the calling screen left under key 99, ticking the
 * packages those layouts use. arquivos puts the ticked packages under key 1 and returns the port
 * together with their files, while sair clears key 99. EnvioGRF then sends each ticked file over
 * its own port connection and writes an upload log row for every file sent. It reports a status
 * for each file and shows one final dialog.
 */
#include "devices/impressao_grf.h"

#include "devices/configuracao_dispositivos.h"
#include "devices/escritor_porta.h"
#include "devices/porta_impressao.h"
#include "module/dialogs.h"
#include "module/consulta.h"
#include "module/erro_banco.h"
#include "module/rotinas_banco.h"

#include <QSet>

namespace {
// The clause-table key under which the calling screen lists its layouts; sair clears it.
constexpr int kChaveLayouts = 99;
// The key that arquivos fills with the ticked package ids; it is cleared before each fill, so ids
// from an earlier call never mix in.
constexpr int kChavePacotes = 1;
}  // namespace

void ImpressaoGRF::carrega() {
    // Both lists are rebuilt from scratch, so calling carrega again shows the database's current
    // packages and layouts, and manual ticks are lost.
    pacotes_.clear();
    layouts_.clear();
    Consulta p(QStringLiteral(
        "SELECT id_pacote_grf, descricao FROM velta_pcp.pacote_grf ORDER BY id_pacote_grf"));
    p.executa();
    while (p.proximo())
        pacotes_.append({static_cast<int>(p.inteiro(QStringLiteral("id_pacote_grf"))),
                         p.texto(QStringLiteral("descricao")), false});
    Consulta l(
        QStringLiteral("SELECT l.id_layout_exp, l.descricao FROM velta_ven.layout_exp l "
                       " WHERE l.id_layout_exp IN (SELECT c.numero FROM velta.clausula_in c WHERE "
                       "c.chave = :chave) "
                       " ORDER BY l.id_layout_exp"));
    l.param(QStringLiteral("chave"), kChaveLayouts).executa();
    while (l.proximo())
        layouts_.append({static_cast<int>(l.inteiro(QStringLiteral("id_layout_exp"))),
                         l.texto(QStringLiteral("descricao"))});
    Consulta usados(
        QStringLiteral("SELECT DISTINCT g.id_pacote_grf FROM velta_ven.layout_exp_grf g "
                       " WHERE g.id_layout_exp IN (SELECT c.numero FROM velta.clausula_in c WHERE "
                       "c.chave = :chave)"));
    usados.param(QStringLiteral("chave"), kChaveLayouts).executa();
    QSet<int> marcar;
    while (usados.proximo())
        marcar.insert(static_cast<int>(usados.inteiro(QStringLiteral("id_pacote_grf"))));
    // Ticks are set, not added: a package that no listed layout uses ends up unticked, whatever it
    // was before.
    for (PacoteGRF& pacote : pacotes_)
        pacote.marcado = marcar.contains(pacote.id);
}

void ImpressaoGRF::inverteSelecao() {
    for (PacoteGRF& p : pacotes_)
        p.marcado = !p.marcado;
}

void ImpressaoGRF::marcaTodos(bool marcado) {
    for (PacoteGRF& p : pacotes_)
        p.marcado = marcado;
}

std::optional<ImpressaoGRF::Envio> ImpressaoGRF::arquivos() {
    // Cleared before the port check, so even a call that ends with no port leaves no stale package
    // ids under key 1.
    LimpaClausulaIn(kChavePacotes);
    const std::optional<QString> porta = LePortaImpressao();
    if (!porta) {
        dialogos().erro(QStringLiteral("A porta de impressão não foi selecionada!"));
        return std::nullopt;
    }
    // Only ticked packages go in; with none ticked, the file query yields nothing and the warning
    // below fires.
    for (const PacoteGRF& p : pacotes_)
        if (p.marcado)
            InsereClausulaIn(kChavePacotes, p.id);
    // The status column starts as blank text; the files come ordered by package, then by file id,
    // and each one is returned ticked.
    Consulta c(QStringLiteral(
        "SELECT 1 SELECIONADO, G.ID_ARQUIVOS_GRF, g.nome_arquivo, lpad(' ', 254) status, "
        "       p.descricao AS descricao_pacote "
        "  FROM velta_pcp.arquivos_grf g "
        "  JOIN velta_pcp.pacote_grf p ON p.id_pacote_grf = g.id_pacote_grf "
        " WHERE g.id_pacote_grf IN (SELECT c.numero FROM velta.clausula_in c WHERE c.chave = "
        ":chave) "
        " ORDER BY g.id_pacote_grf, g.id_arquivos_grf"));
    c.param(QStringLiteral("chave"), kChavePacotes).executa();
    // The port is read once here and travels with the files, so EnvioGRF sends everything to the
    // port chosen now.
    Envio envio{*porta, {}};
    while (c.proximo())
        envio.arquivos.append({true, static_cast<int>(c.inteiro(QStringLiteral("id_arquivos_grf"))),
                               c.texto(QStringLiteral("nome_arquivo")),
                               c.texto(QStringLiteral("descricao_pacote")),
                               c.texto(QStringLiteral("status"))});
    // Covers both cases: no package was ticked, or the ticked packages have no files.
    if (envio.arquivos.isEmpty()) {
        dialogos().aviso(QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
        return std::nullopt;
    }
    return envio;
}

void ImpressaoGRF::sair() {
    // Forgets the layouts the calling screen listed; the package key 1 is left as it is.
    LimpaClausulaIn(kChaveLayouts);
}

void EnvioGRF::registraEnvio(const ArquivoGRF& arquivo) {
    // localtimestamp(0) stamps the database's local time to the second, and the row's key comes
    // from the table's sequence.
    Consulta c(QStringLiteral(
        "INSERT INTO velta_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, id_arquivos_grf, "
        "  descricao_pacote, nome_arquivo, data_impressao, usuario_impressao, estacao_trabalho, "
        "  porta_impressao) "
        "VALUES (nextval('velta_pcp.sq_arquivos_grf_impressao'), :id, :pacote, :nome, "
        "  localtimestamp(0), :usuario, :estacao, :porta)"));
    // The user name is trimmed, and the port recorded is the one the upload was sent to.
    c.param(QStringLiteral("id"), arquivo.id)
        .param(QStringLiteral("pacote"), arquivo.descricaoPacote)
        .param(QStringLiteral("nome"), arquivo.nomeArquivo)
        .param(QStringLiteral("usuario"), RetornaUsuario().trimmed())
        .param(QStringLiteral("estacao"), NomeEstacaoTrabalho())
        .param(QStringLiteral("porta"), porta_)
        .executa();
}

bool EnvioGRF::envia() {
    // Each call starts a fresh log, so the log shows only the latest attempt.
    log_.clear();
    bool algum = false;
    // A pass over the ticks only: nothing is opened when no file is ticked.
    for (const ArquivoGRF& a : arquivos_)
        algum = algum || a.selecionado;
    if (!algum) {
        dialogos().aviso(QStringLiteral("É Necessário selecionar ao menos um arquivo!"));
        return false;
    }
    bool falhou = false;
    for (ArquivoGRF& arquivo : arquivos_) {
        if (!arquivo.selecionado)
            continue;
        auto falha = [&](const QString& linha) {
            log_ << linha;
            arquivo.status = QStringLiteral("Falhou");
            falhou = true;
        };
        // The GENERIC port is refused, ignoring letter case, before anything is opened. Each
        // ticked file raises its own error dialog and is marked failed, with no log line.
        if (porta_.compare(QLatin1String("GENERIC"), Qt::CaseInsensitive) == 0) {
            dialogos().erro(QStringLiteral("Porta inválida! (%1)").arg(porta_));
            arquivo.status = QStringLiteral("Falhou");
            falhou = true;
            continue;
        }
        // A writer for each file, with prnNaFila set so that "PRN" goes to the default print
        // queue; the writer is destroyed at the end of each iteration.
        EscritorPorta escritor(porta_, true);
        try {
            escritor.abre();
        } catch (const std::exception&) {
            // Every failure to open is logged as denied access, whatever its cause.
            falha(QStringLiteral("FALHA: Acesso Negado. Arquivo ") + arquivo.nomeArquivo);
            continue;
        }
        try {
            // The content is fetched only after the port is open; a database error here is caught
            // below like a write failure, and the file is marked failed.
            const QVariant conteudo = Consulta::escalar(
                QStringLiteral(
                    "SELECT arquivo FROM velta_pcp.arquivos_grf WHERE id_arquivos_grf = :id"),
                {{QStringLiteral("id"), arquivo.id}});
            escritor.escreve(conteudo.toString().toUtf8());
            escritor.fecha();
        } catch (const ErroBanco& e) {
            falha(QStringLiteral("FALHA: %1. Arquivo %2").arg(e.mensagem(), arquivo.nomeArquivo));
            continue;
        } catch (const ErroVelta& e) {
            falha(QStringLiteral("FALHA: %1. Arquivo %2").arg(e.mensagem(), arquivo.nomeArquivo));
            continue;
        }
        // Used only once the data has reached the printer: the file stays ticked, so sending again
        // writes the missing log row.
        const auto semRegistro = [&](const QString& erro) {
            log_ << QStringLiteral(
                        "FALHA: Arquivo %1 enviado à impressora, mas o registro do envio não foi "
                        "gravado: %2")
                        .arg(arquivo.nomeArquivo, erro);
            arquivo.status = QStringLiteral("Enviado, mas o registro do envio não foi gravado");
            falhou = true;
        };
        try {
            registraEnvio(arquivo);
        } catch (const ErroBanco& e) {
            semRegistro(e.mensagem());
            continue;
        } catch (const ErroVelta& e) {
            semRegistro(e.mensagem());
            continue;
        }
        log_ << QStringLiteral("SUCESSO: Arquivo %1 OK!").arg(arquivo.nomeArquivo);
        // Unticking is what makes a repeated send skip the files already sent and logged.
        arquivo.selecionado = false;
        arquivo.status = QStringLiteral("Enviado com sucesso!");
    }
    // One summary dialog after the loop; the per-file detail is in log_ and in each file's status.
    if (falhou)
        dialogos().aviso(QStringLiteral(
            "Procedimento de Envio concluído com falhas, verifique e tente novamente!"));
    else
        dialogos().informacao(QStringLiteral("Procedimento de Envio concluído!"));
    return !falhou;
}
