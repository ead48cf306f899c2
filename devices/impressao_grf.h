#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A graphics package and whether it is ticked for upload.
struct PacoteGRF {
    int id = 0;
    QString descricao;
    bool marcado = false;
};

struct LayoutGRF {
    int id = 0;
    QString descricao;
};

// One graphic file of the chosen packages, with its tick and the status of its upload.
struct ArquivoGRF {
    bool selecionado = true;
    int id = 0;
    QString nomeArquivo;
    QString descricaoPacote;
    QString status;
};

// The graphics upload ("Impressão Etiquetas GRF"): the packages, with those that the calling
// screen's layouts (filter key 99) recall ticked, and the files of the ticked packages.
class ImpressaoGRF {
public:
    void carrega();
    QList<PacoteGRF>& pacotes() { return pacotes_; }
    const QList<LayoutGRF>& layouts() const { return layouts_; }
    bool podeEnviarArquivos() const { return !pacotes_.isEmpty(); }

    void inverteSelecao();
    void marcaTodos(bool marcado);

    // "&Arquivos": the port of the printer-port file and the files of the ticked packages (filter
    // key 1), every one ticked; nothing, after telling the operator why, when there is no port or
    // no file.
    struct Envio {
        QString porta;
        QList<ArquivoGRF> arquivos;
    };
    std::optional<Envio> arquivos();

    // "&Sair": the calling screen's layouts are forgotten.
    void sair();

private:
    QList<PacoteGRF> pacotes_;
    QList<LayoutGRF> layouts_;
};

// "&Enviar": sends every ticked file to the port, each on its own; a file sent is logged in the
// upload log (committed at once), unticked and marked "Enviado com sucesso!", so that sending
// again retries only the files that failed. A file the printer got but whose log row could not be
// written stays ticked, says so, and counts as a failure: sending it again costs only a repeated
// upload (the printer keeps the last copy of a graphic) and writes the missing log row.
class EnvioGRF {
public:
    EnvioGRF(const QString& porta, QList<ArquivoGRF> arquivos)
        : porta_(porta), arquivos_(std::move(arquivos)) {}
    QList<ArquivoGRF>& arquivos() { return arquivos_; }
    const QStringList& log() const { return log_; }
    const QString& porta() const { return porta_; }
    // False when any ticked file failed (or when none was ticked).
    bool envia();

private:
    void registraEnvio(const ArquivoGRF& arquivo);

    QString porta_;
    QList<ArquivoGRF> arquivos_;
    QStringList log_;
};
