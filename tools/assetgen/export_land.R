# SPDX-License-Identifier: MIT
# Exports the land of the world from Natural Earth's 1:50m admin-0 countries
# (as shipped by Debian's r-cran-rnaturalearthdata, public domain / CC0) to
# land_ne50m.txt, the plain text file that the picture generator reads.
#
# Run once, from the repository root:
#   Rscript tools/assetgen/export_land.R
#
# Only the outer rings are written. The few holes in this layer are enclaves
# (Lesotho in South Africa and the like) that another country fills again, so
# the union of the outer rings is the land. Coordinates are rounded to 0.01
# degree (about 1 km, far below a pixel of any picture we make) and repeated
# points that the rounding creates are dropped.
suppressMessages(library(sp))

out_path <- file.path("tools", "assetgen", "land_ne50m.txt")
countries <- rnaturalearthdata::countries50

lines <- c(
  "# Land outlines of the world: outer rings of Natural Earth 1:50m admin-0",
  "# countries, from the R package rnaturalearthdata 0.1.0 (Debian package",
  "# r-cran-rnaturalearthdata). Natural Earth data is in the public domain;",
  "# the package is CC0. Exported by tools/assetgen/export_land.R.",
  "# One ring a line: longitude,latitude pairs in degrees (WGS84), space separated."
)

rings <- character(0)
for (feature in countries@polygons) {
  for (polygon in feature@Polygons) {
    if (polygon@hole) next
    xy <- round(polygon@coords, 2)
    keep <- c(TRUE, rowSums(abs(diff(xy))) > 0)
    xy <- xy[keep, , drop = FALSE]
    if (nrow(xy) < 4) next
    rings <- c(rings, paste(sprintf("%.2f,%.2f", xy[, 1], xy[, 2]), collapse = " "))
  }
}

writeLines(c(lines, rings), out_path)
cat(sprintf("wrote %d rings to %s\n", length(rings), out_path))
