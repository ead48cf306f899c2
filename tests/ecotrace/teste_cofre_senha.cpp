/*
 * Tests CofreSenha: the cipher round trip and its refusal of a wrong key, an altered ciphertext
 * and plain text; the refusal of a key file that others can read, named by
 * VELTA_INTEGRATION_KEY_FILE; and that the database routine cifra_senha_integracao writes text the
 * module's decifra reads. The last test opens its own PostgreSQL connection as postgres beside the
 * BancoTeste one.
 */
#include "ecotrace/cofre_senha.h"
#include "module/configuracao_modulo.h"
#include "module/erro_banco.h"
#include "tests/support/banco_teste.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

TEST(CofreSenhaTeste, CifraEDecifraERecusaChaveErradaOuTextoAlterado) {
    const QString chave = QStringLiteral("chave-de-teste");
    // Accented characters check that non-ASCII text survives the round trip.
    const QString cifrada = CofreSenha::cifra(QStringLiteral("s3nh@ çõ"), chave);
    EXPECT_TRUE(cifrada.startsWith(QStringLiteral("v1:")));
    EXPECT_FALSE(cifrada.contains(QStringLiteral("s3nh")));
    EXPECT_NE(cifrada, CofreSenha::cifra(QStringLiteral("s3nh@ çõ"), chave));  // fresh iv
    EXPECT_EQ(CofreSenha::decifra(cifrada, chave), QStringLiteral("s3nh@ çõ"));
    // The same ciphertext with another key must throw rather than return garbage.
    EXPECT_THROW(CofreSenha::decifra(cifrada, QStringLiteral("outra")), ErroVelta);
    // Drops the 'v1:' prefix, flips one bit of byte 20 in the decoded bytes and encodes it again;
    // decifra must reject the altered text.
    QByteArray bruto = QByteArray::fromBase64(cifrada.mid(3).toLatin1());
    bruto[20] = char(bruto[20] ^ 1);
    EXPECT_THROW(
        CofreSenha::decifra(QStringLiteral("v1:") + QString::fromLatin1(bruto.toBase64()), chave),
        ErroVelta);
    // Text without the versioned prefix is refused instead of being returned unchanged.
    EXPECT_THROW(CofreSenha::decifra(QStringLiteral("senha em claro"), chave), ErroVelta);
}

TEST(CofreSenhaTeste, ArquivoDeChaveLegivelPorOutrosEhRecusado) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("chave"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("k\n");
    f.close();
    // Adds read permission for others, so chaveImplantacao must throw; once it is taken away, the
    // same file gives its content without the trailing newline.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    qputenv("VELTA_INTEGRATION_KEY_FILE", arquivo.toLocal8Bit());
    EXPECT_THROW(CofreSenha::chaveImplantacao(), ErroVelta);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(CofreSenha::chaveImplantacao(), QStringLiteral("k"));
    // Unset so later tests do not look for the key in this temporary file.
    qunsetenv("VELTA_INTEGRATION_KEY_FILE");
}

// The database routine the deployment uses writes what the module reads.
TEST(CofreSenhaTeste, RotinaDoBancoCifraNoMesmoFormato) {
    BancoTeste banco;
    const QString nome = QStringLiteral("cofre_admin");
    QString cifrada;
    {
        // A named connection keeps this admin session apart from the default one; the block closes
        // it so removeDatabase below finds no connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(BancoTeste::pastaSocket());
        db.setPort(BancoTeste::porta());
        db.setDatabaseName(banco.nome());
        db.setUserName(QStringLiteral("postgres"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Encrypts a known text with key 'k3y' and fetches the stored password of demo account 1
        // in the same query.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "SELECT velta_mat.cifra_senha_integracao('senha da conta ç', 'k3y'), "
            "       (SELECT senha FROM velta_mat.integracao_api WHERE id_integracao_api = 1)")));
        ASSERT_TRUE(q.next());
        cifrada = q.value(0).toString();
        const QString demo = q.value(1).toString();
        q.finish();
        db.close();
        // The demo account's stored password, decrypted with the deployment key, must equal the
        // simulator's password file.
        EXPECT_EQ(CofreSenha::decifra(demo, CofreSenha::chaveImplantacao()),
                  ConfiguracaoModulo::leSegredo(ConfiguracaoModulo::pastaConfiguracao() +
                                                QStringLiteral("/senha-ecotrace-simulador")));
    }
    QSqlDatabase::removeDatabase(nome);
    // Decrypting with the key the routine used returns the original text, accents included.
    EXPECT_EQ(CofreSenha::decifra(cifrada, QStringLiteral("k3y")),
              QStringLiteral("senha da conta ç"));
}

}  // namespace
