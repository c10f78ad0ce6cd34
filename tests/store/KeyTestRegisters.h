#pragma once

#include "common/PrivatePostgres.h"
#include "core/AppContext.h"
#include "store/ServerRegister.h"

#include <QString>

// The registers the key tests run on, by engine: "sqlite" is the data folder
// the test made, "server" a new database of the tests' own cluster, copied from
// one made once as init-server makes it (a copy is much quicker than a new
// register each time).
class KeyTestRegisters {
  public:
    static QString sqlite() { return QStringLiteral("sqlite"); }
    static QString server() { return QStringLiteral("server"); }

    // Starts the cluster; its failure, empty when it runs.
    QString start() { return cluster_.start(); }
    void stop() { cluster_.stop(); }
    PrivatePostgres& cluster() { return cluster_; }

    // Points the context's data set at a new register on the engine; the
    // reason when it could not be made.
    QString use(AppContext& context, const QString& engine) {
        if (engine != server()) return {};
        if (!templateMade_) {
            if (!cluster_.createDatabase(kTemplate)) return QStringLiteral("no template database");
            if (ServerRegister::Create(cluster_.url(kTemplate), context.paths().sourceLapokDb(),
                                       context.paths().sourceBlokkodDb(),
                                       context.settings().databasePassword) !=
                ServerRegister::Result::Created)
                return QStringLiteral("init-server refused the template");
            templateMade_ = true;
        }
        const QString name = QStringLiteral("kulcsok%1").arg(++databases_);
        bool ok = false;
        const QString said =
            cluster_.adminSql(QStringLiteral("postgres"),
                              QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE %3")
                                  .arg(name, PrivatePostgres::role(), kTemplate),
                              &ok);
        if (!ok) return said;
        context.paths().setDataFolder(cluster_.url(name));
        database_ = name;
        return {};
    }

    // The database of the last register made on the server.
    const QString& database() const { return database_; }

  private:
    const QString kTemplate = QStringLiteral("sablon");
    PrivatePostgres cluster_;
    bool templateMade_ = false;
    int databases_ = 0;
    QString database_;
};
