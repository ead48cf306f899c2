// The export the launcher's "report" command calls: renders a report screen without a display.

#include "module/dialogs.h"
#include "module/erro_banco.h"
#include "module/modulo.h"
#include "module/registro_telas.h"
#include "reports/logica_relatorio.h"

#include <QStringList>
#include <cstdio>

namespace {
// Nobody is there to answer: every message becomes part of the error text instead of a box
// nobody sees, and every question is answered no.
class AvisosColetados : public Dialogs {
public:
    void aviso(const QString& texto, const QString&) override { textos << texto; }
    void erro(const QString& texto, const QString&) override { textos << texto; }
    void informacao(const QString& texto, const QString&) override { textos << texto; }
    bool pergunta(const QString& texto, const QString&) override {
        textos << texto;
        return false;
    }
    RespostaSimNaoCancela perguntaComCancelar(const QString& texto, const QString&) override {
        textos << texto;
        return RespostaSimNaoCancela::Cancela;
    }
    void MostraAviso(const QString& texto, int, bool) override { textos << texto.trimmed(); }
    bool perguntaAviso(const QString& texto, int, bool) override {
        textos << texto.trimmed();
        return false;
    }
    RespostaMensagem mensagem(const PedidoMensagem& pedido) override {
        textos << pedido.texto;
        return {};
    }
    std::optional<QString> verificaSenha() override { return std::nullopt; }
    RespostaReconciliacao TrataErroAtualizacao(const ErroReconciliacao& erro) override {
        textos << erro.mensagem;
        return {};
    }
    QStringList textos;
};

class DialogosTemporarios {
public:
    explicit DialogosTemporarios(Dialogs* d) { defineDialogos(d); }
    ~DialogosTemporarios() { defineDialogos(nullptr); }
};
}  // namespace

// parametros: UTF-8 lines "nome=valor". pdf and csv: output files, either may be empty.
// Returns 1 on success, 0 with VeltaUltimoErro() set otherwise.
VELTA_EXPORTA int VeltaGeraRelatorio(const char* exportacao, const char* parametros, const char* pdf,
                                     const char* csv) {
    const bool ok = protegeExportacao("VeltaGeraRelatorio", [&] {
        QMap<QString, QString> mapa;
        const QStringList linhas = QString::fromUtf8(parametros ? parametros : "").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& l : linhas) {
            const int igual = l.indexOf(QLatin1Char('='));
            if (igual <= 0)
                throw ErroVelta(QStringLiteral("Parâmetro sem nome=valor: %1").arg(l));
            const QString nome = l.left(igual).trimmed();
            for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
                if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                    throw ErroVelta(QStringLiteral("Parâmetro repetido: %1 (informe cada filtro uma só vez).").arg(nome));
            mapa.insert(nome, l.mid(igual + 1));
        }
        AvisosColetados avisos;
        DialogosTemporarios temporarios(&avisos);
        try {
            geraRelatorio(QString::fromUtf8(exportacao ? exportacao : ""), mapa,
                          QString::fromUtf8(pdf ? pdf : ""), QString::fromUtf8(csv ? csv : ""),
                          [](const QString& t) { std::fprintf(stderr, "%s\n", qPrintable(t)); });
        } catch (const ErroVelta&) {
            if (!avisos.textos.isEmpty())
                throw ErroVelta(avisos.textos.join(QLatin1Char('\n')));
            throw;
        }
    });
    return ok ? 1 : 0;
}

// The filters of a report export, one per line, for "velta-host report EXPORT --help"; nullptr
// with VeltaUltimoErro() set when the export is not a report.
VELTA_EXPORTA const char* VeltaAjudaRelatorio(const char* exportacao) {
    static QByteArray texto;
    const bool ok = protegeExportacao("VeltaAjudaRelatorio", [&] {
        texto = RegistroRelatorios::ajuda(QString::fromUtf8(exportacao ? exportacao : "")).toUtf8();
    });
    return ok ? texto.constData() : nullptr;
}
