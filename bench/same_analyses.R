# The analyses of a whole run in R, for comparison: read a data file of the program's
# format (names row, rows continued with "&", END), then write the observation listing,
# Pearson's matrix, its t-values, Spearman's matrix and the ranks of every variable
# into a report file.
#
#   Rscript --vanilla same_analyses.R DATA_FILE REPORT_FILE
arguments <- commandArgs(trailingOnly = TRUE)
lines <- readLines(arguments[1])
lines <- lines[seq_len(match("END", trimws(lines), nomatch = length(lines) + 1) - 1)]
text <- paste(gsub("&\\s*$", " ", lines), collapse = " ")
items <- scan(text = text, what = "", quiet = TRUE)
names <- items[1:25]
values <- matrix(as.numeric(items[-(1:25)]), ncol = 25, byrow = TRUE,
                 dimnames = list(NULL, names))
report <- file(arguments[2], "w")
write.table(format(values, nsmall = 3), report, quote = FALSE)
pearson <- cor(values)
n <- nrow(values)
write.table(format(round(pearson, 3), nsmall = 3), report, quote = FALSE)
t_values <- pearson * sqrt(n - 2) / sqrt(1 - pearson^2)
diag(t_values) <- NA
write.table(format(round(t_values, 3), nsmall = 3), report, quote = FALSE)
write.table(format(round(cor(values, method = "spearman"), 3), nsmall = 3), report,
            quote = FALSE)
for (name in names) {
  ranks <- rank(-values[, name], ties.method = "average")
  write.table(data.frame(obs = seq_len(n), value = format(values[, name], nsmall = 3),
                         rank = format(ranks, nsmall = 3)), report, quote = FALSE,
              row.names = FALSE)
}
close(report)
