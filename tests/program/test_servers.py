"""What the program says of SQL servers without one. The servers themselves: `make test-sources`."""

from engine import execute
from program import ProgramTest

COMMAND = "PROPORTIONS /ONESAMPLE x."


class Usage(ProgramTest):
    def test_a_password_in_data_is_wrong_usage_and_never_shown(self):
        for name in ("PWD", "Password", "pwd "):
            told = self.unusable(f"odbc:DRIVER=any;{name}=geheim;UID=me", "-c", COMMAND)
            self.assertIn("--password-file", told)
            self.assertNotIn("geheim", told)

    def test_a_password_inside_a_value_is_one_too(self):
        for attribute in ("pqopt={password=geheim}", "PQOPT={sslmode=require PassWord = 'geheim'}", "INITSTMT={SET PWD=geheim}",
                          "Proxy=http://me:geheim@host/"):
            told = self.unusable(f"odbc:DRIVER=any;{attribute};UID=me", "-c", COMMAND)
            self.assertIn("--password-file", told)
            self.assertNotIn("geheim", told)

    def test_files_that_the_connection_string_names_are_never_the_output(self):
        for name in ("d.db", "driver.so", "root.crt"):
            self.write(name, "precious")
        data = "odbc:DRIVER=./driver.so;database={d.db};pqopt={sslrootcert=root.crt sslmode=verify}"
        for output in ("d.db", "./driver.so", "root.crt", "d.db-wal", "d.db-shm", str(self.folder / "d.db-journal")):
            told = self.unusable(data, "-c", COMMAND, "-o", output, "--format", "csv")
            self.assertIn("which this run reads; name another file", told)
        self.assertEqual({path.name: path.read_text() for path in self.folder.iterdir()},
                         dict.fromkeys(("d.db", "driver.so", "root.crt"), "precious"))

    def test_names_of_drivers_and_sources_are_ascii(self):
        for data in ("odbc:DRIVER=Gerät", "odbc:Größe"):
            self.assertIn("must be ASCII", self.unusable(data, "-c", COMMAND))

    def test_a_driver_or_source_that_is_not_there_is_named_with_its_package(self):
        for data, package in (("odbc:DRIVER=/no/psqlodbc.so", "odbc-postgresql"), ("odbc:DRIVER={No MariaDB}", "odbc-mariadb"),
                              ("odbc:nowhere", "odbcinst -q -s")):
            self.assertIn(package, self.unusable(data, "-c", COMMAND))

    def test_connection_strings_that_are_none(self):
        for data in ("odbc:", "odbc:DRIVER={x", "odbc:DRIVER=x;y"):
            self.assertIn("odbc:", self.unusable(data, "-c", COMMAND))

    def test_the_password_file_is_of_servers_and_must_be_there(self):
        self.write("d.csv", "x\n1\n")
        self.write("secret", "geheim\n")
        self.assertIn("--password-file", self.unusable("d.csv", "--password-file", "secret", "-c", COMMAND))
        self.assertIn("no.such", self.unusable("odbc:DRIVER=x", "--password-file", "no.such", "-c", COMMAND))
        self.assertIn("the password's file", self.unusable("odbc:DRIVER=x", "--password-file", "secret", "-o", "secret", "-c", COMMAND))

    def test_counts_have_no_password(self):
        self.assertIn("--password-file", self.unusable("--counts", "1/2", "--password-file", "x"))


class Explain(ProgramTest):
    def setUp(self):
        super().setUp()
        execute(["CREATE TABLE t AS SELECT 1 AS x, 'a' AS y"], self.folder / "d.db")
        self.write("d.csv", "x,y\n1,a\n")

    def test_prints_what_the_engine_would_get(self):
        told = self.run_program("duckdb:d.db", "--explain", "-c", COMMAND + "\nPROPORTIONS /ONESAMPLE x.").stdout.decode()
        self.assertEqual(told, 'SELECT "x" FROM "main"."t";\n')

    def test_files_that_the_program_reads_have_no_statements(self):
        done = self.run_program("d.csv", "--explain", "-c", COMMAND)
        self.assertEqual(done.stdout, b"")
        self.assertIn(b"no statements", done.stderr)

    def test_is_text_and_nothing_else(self):
        for arguments in (("d.csv", "--list"), ("d.csv", "-c", COMMAND, "--format", "json")):
            self.assertIn("--explain", self.unusable(*arguments, "--explain"))
        self.assertIn("--explain", self.unusable("--counts", "1/2", "--explain"))
