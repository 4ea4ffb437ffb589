// The lab server's address as experimenters and libpq write it: what is read, what is
// refused, and a URI written back (without its password unless asked) reads the same.
#include "base/adresse_labo.h"
#include <QTest>
#include <QUrl>
#include <tuple>

using namespace fantrel::base;

class TestAdresseLabo : public QObject
{
    Q_OBJECT
private slots:
    void lit_et_reecrit_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("hote");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("utilisateur");
        QTest::addColumn<QString>("mot_de_passe");
        QTest::addColumn<QString>("sslmode");
        QTest::newRow("socket") << "postgresql://fantrel@/labo?host=/run/postgresql&port=5433"
                                << "/run/postgresql" << 5433 << "labo" << "fantrel" << "" << "";
        QTest::newRow("socket sans utilisateur, espace")
                << "postgresql:///labo?host=/tmp/un%20dossier" << "/tmp/un dossier" << 5432
                << "labo" << "" << "" << "";
        QTest::newRow("serveur, mot de passe codé, tls")
                << "postgresql://u:p%40s%2Fs@srv.lab:6000/etude?sslmode=verify-full"
                << "srv.lab" << 6000 << "etude" << "u" << "p@s/s" << "verify-full";
        QTest::newRow("sans hôte") << "postgres:///etude" << "localhost" << 5432 << "etude"
                                   << "" << "" << "";
    }
    void lit_et_reecrit()
    {
        QFETCH(QString, uri);
        const std::optional<AdresseLabo> a = lit_uri_labo(uri);
        QVERIFY(a);
        QFETCH(QString, hote);
        QFETCH(int, port);
        QFETCH(QString, base);
        QFETCH(QString, utilisateur);
        QFETCH(QString, mot_de_passe);
        QFETCH(QString, sslmode);
        QCOMPARE(a->hote, hote);
        QCOMPARE(a->port, port);
        QCOMPARE(a->base, base);
        QCOMPARE(a->utilisateur, utilisateur);
        QCOMPARE(a->mot_de_passe, mot_de_passe);
        QCOMPARE(a->sslmode, sslmode);
        // What fantrel.ini keeps never holds the password; the connection's does.
        const QString sans = uri_labo(*a);
        if (!mot_de_passe.isEmpty())
            QVERIFY(!sans.contains(QUrl::toPercentEncoding(mot_de_passe)));
        const std::optional<AdresseLabo> relue = lit_uri_labo(uri_labo(*a, true));
        QVERIFY2(relue, qPrintable(uri_labo(*a, true)));
        QCOMPARE(std::tie(relue->hote, relue->port, relue->base, relue->utilisateur,
                          relue->mot_de_passe, relue->sslmode),
                 std::tie(a->hote, a->port, a->base, a->utilisateur, a->mot_de_passe,
                          a->sslmode));
    }

    void refuse_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("raison");
        QTest::newRow("schéma") << "mysql://srv/labo" << "postgresql://";
        QTest::newRow("base") << "postgresql://srv" << "base manque";
        QTest::newRow("port") << "postgresql://srv/labo?port=70000" << "port invalide";
        QTest::newRow("sslmode") << "postgresql://srv/labo?sslmode=oui" << "sslmode inconnu";
        QTest::newRow("paramètre") << "postgresql://srv/labo?options=-c" << "paramètre inconnu";
    }
    void refuse()
    {
        QFETCH(QString, uri);
        QFETCH(QString, raison);
        QString erreur;
        QVERIFY(!lit_uri_labo(uri, &erreur));
        QVERIFY2(erreur.contains(raison), qPrintable(erreur));
    }
};

QTEST_GUILESS_MAIN(TestAdresseLabo)
#include "test_adresse_labo.moc"
