#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

// The module as the host sees it: a library with C exports, loaded at run time.
class ModuloCarregado {
public:
    struct Tela {
        QString exportacao;
        QString legenda;
        QString tipo;
    };

    // Loads the module from the given path, or from beside the launcher when empty.
    bool carrega(const QString& caminho);
    QString erroCarga() const { return erro_; }

    // Each returns false with ultimoErro() set when the export failed.
    bool conecta(const QString& textoParametros);
    bool defineEmpresa(double empresa);
    bool abreTela(const QString& exportacao, bool modal);
    // Renders a report export without a screen; parametros are "name=value" texts.
    bool geraRelatorio(const QString& exportacao, const QStringList& parametros, const QString& pdf,
                       const QString& csv);
    // The filters a report export accepts, or empty with ultimoErro() set.
    QString ajudaRelatorio(const QString& exportacao);
    void encerra();

    QList<Tela> telas();
    QString ultimoErro();

private:
    QLibrary biblioteca_;
    QString erro_;
};
