// The club's tables, at a numbered version kept in the table schema_version. Each migration takes
// the tables one version up; a server brings its database to its own version when it starts, in
// one transaction, so a database is never left between two versions.
#pragma once

#include "sql_backend.h"

namespace tarnel::server {

// The version this server's tables are at.
inline constexpr int kClubSchemaVersion = 5;

// Runs the migrations the database has not had yet. Throws StoreError when its tables are newer
// than this server knows. A database without the table (a new one, or one an earlier server made
// before the versions were kept) is at version 0.
void MigrateClubSchema(SqlBackend& db);

}  // namespace tarnel::server
