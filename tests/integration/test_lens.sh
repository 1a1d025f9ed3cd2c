# The magnifier on a bare X server (lens_checks.sh says what is checked).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/lens_checks.sh"
lens_checks
