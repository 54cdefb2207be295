// Opens a workbook with Apache POI's HSSFWorkbook, reads every cell, and
// checks what the arguments expect:
//   CheckPoi FILE SHEET-NAME ROWS MERGED-RANGES [ROW:COL=VALUE | ROW:COL#RRGGBB | ROW:COL~LENGTH]...
// ROWS and MERGED-RANGES may be * where the count is checked elsewhere.
// VALUE is compared as a number when the cell holds one; #RRGGBB is the
// cell's solid fill; ~LENGTH the length of the cell's text.

import java.io.FileInputStream;
import org.apache.poi.hssf.usermodel.HSSFCell;
import org.apache.poi.hssf.usermodel.HSSFCellStyle;
import org.apache.poi.hssf.usermodel.HSSFSheet;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.ss.usermodel.Cell;
import org.apache.poi.ss.usermodel.CellType;
import org.apache.poi.ss.usermodel.FillPatternType;
import org.apache.poi.ss.usermodel.Row;

public class CheckPoi {
    private static int failures = 0;

    private static void expect(boolean ok, String what) {
        if (!ok) {
            System.err.println("not as expected: " + what);
            failures++;
        }
    }

    public static void main(String[] args) throws Exception {
        try (HSSFWorkbook book = new HSSFWorkbook(new FileInputStream(args[0]))) {
            expect(book.getNumberOfSheets() == 1, "one sheet");
            HSSFSheet sheet = book.getSheetAt(0);
            expect(sheet.getSheetName().equals(args[1]), "sheet name " + sheet.getSheetName());
            expect(args[2].equals("*") || sheet.getLastRowNum() + 1 == Integer.parseInt(args[2]),
                   "rows " + (sheet.getLastRowNum() + 1));
            expect(args[3].equals("*") || sheet.getNumMergedRegions() == Integer.parseInt(args[3]),
                   "merged " + sheet.getNumMergedRegions());
            long cells = 0;
            for (Row row : sheet) {
                for (Cell cell : row) {
                    if (cell.getCellType() == CellType.STRING)
                        expect(!cell.getStringCellValue().isEmpty(), "text cell with empty text");
                    book.getFontAt(cell.getCellStyle().getFontIndex());
                    cells++;
                }
            }
            expect(cells > 0 || args[2].equals("0"), "cells read");
            for (int i = 4; i < args.length; i++) {
                String expectation = args[i];
                boolean fill = expectation.matches("^\\d+:\\d+#.*");
                boolean length = expectation.matches("^\\d+:\\d+~.*");
                String[] parts = expectation.split(fill ? "#" : length ? "~" : "=", 2);
                String[] rc = parts[0].split(":");
                HSSFCell cell = sheet.getRow(Integer.parseInt(rc[0])).getCell(Integer.parseInt(rc[1]));
                if (fill) {
                    HSSFCellStyle style = cell.getCellStyle();
                    short[] rgb = style.getFillForegroundColorColor().getTriplet();
                    String actual = String.format("%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
                    expect(style.getFillPatternEnum() == FillPatternType.SOLID_FOREGROUND && actual.equals(parts[1]),
                           expectation + ": fill " + actual);
                } else if (length) {
                    expect(cell.getStringCellValue().length() == Integer.parseInt(parts[1]),
                           expectation + ": length " + cell.getStringCellValue().length());
                } else if (cell.getCellType() == CellType.NUMERIC) {
                    expect(cell.getNumericCellValue() == Double.parseDouble(parts[1]), expectation + ": " + cell.getNumericCellValue());
                } else {
                    expect(cell.getStringCellValue().equals(parts[1]), expectation + ": " + cell.getStringCellValue());
                }
            }
        }
        if (failures > 0)
            System.exit(1);
        System.out.println("ok");
    }
}
