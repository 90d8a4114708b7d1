# Sourced by the scripts that make Debian roots with mmdebstrap.
# debian_sources RELEASE: the host's apt sources for main (the release,
# -updates, -security), one "deb URI SUITE main" line each, with the host's
# release swapped for RELEASE.
debian_sources() {
  local host
  host=$(. /etc/os-release && echo "$VERSION_CODENAME")
  apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' 'Identifier: Packages' |
    awk -v host="$host" -v to="$1" '$3 == "main" && $2 ~ "^" host "(-updates|-security)?$" {
      sub("^" host, to, $2); line = "deb " $1 " " $2 " main"; if (!seen[line]++) print line }'
}
