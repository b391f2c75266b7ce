// Documents made for the attachment tests: zip packages written from their parts, small PDFs,
// a PDF encrypted by qpdf, and files an office suite saved (the converter's fixtures). Nothing is downloaded.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { crc32, deflateRawSync, deflateSync, gunzipSync } from "node:zlib";

export interface ChosenFile {
  name: string;
  mimeType: string;
  buffer: Buffer;
}

const u16 = (value: number) => Buffer.from([value & 0xff, (value >> 8) & 0xff]);
const u32 = (value: number) => {
  const out = Buffer.alloc(4);
  out.writeUInt32LE(value >>> 0);
  return out;
};

/** A zip archive whose parts are deflated. */
export function zip(parts: Record<string, string | Buffer>): Buffer {
  const locals: Buffer[] = [];
  const central: Buffer[] = [];
  let offset = 0;
  for (const [name, content] of Object.entries(parts)) {
    const data = Buffer.from(content);
    const packed = deflateRawSync(data);
    const fileName = Buffer.from(name);
    const common = [u16(20), u16(0), u16(8), u32(0), u32(crc32(data)), u32(packed.length), u32(data.length), u16(fileName.length), u16(0)];
    const local = Buffer.concat([u32(0x04034b50), ...common, fileName, packed]);
    central.push(Buffer.concat([u32(0x02014b50), u16(20), ...common, u16(0), u16(0), u16(0), u32(0), u32(offset), fileName]));
    locals.push(local);
    offset += local.length;
  }
  const directory = Buffer.concat(central);
  const count = Object.keys(parts).length;
  const end = Buffer.concat([u32(0x06054b50), u16(0), u16(0), u16(count), u16(count), u32(directory.length), u32(offset), u16(0)]);
  return Buffer.concat([...locals, directory, end]);
}

const escapeXml = (text: string) => text.replaceAll("&", "&amp;").replaceAll("<", "&lt;").replaceAll(">", "&gt;");

/** A Word document with one paragraph per text. */
export function docx(name: string, paragraphs: string[]): ChosenFile {
  const body = paragraphs.map((text) => `<w:p><w:r><w:t>${escapeXml(text)}</w:t></w:r></w:p>`).join("");
  return {
    name,
    mimeType: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
    buffer: zip({ "[Content_Types].xml": "<Types/>", "word/document.xml": `<w:document xmlns:w="w"><w:body>${body}</w:body></w:document>` }),
  };
}

/** A workbook with one sheet of the given rows (the first is the header). */
export function xlsx(name: string, rows: string[][]): ChosenFile {
  const cells = rows
    .map((row, r) => `<row r="${r + 1}">${row.map((text) => `<c t="inlineStr"><is><t>${escapeXml(text)}</t></is></c>`).join("")}</row>`)
    .join("");
  return {
    name,
    mimeType: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
    buffer: zip({
      "xl/workbook.xml": '<workbook xmlns:r="r"><sheets><sheet name="数据" sheetId="1" r:id="rId1"/></sheets></workbook>',
      "xl/_rels/workbook.xml.rels": '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>',
      "xl/worksheets/sheet1.xml": `<worksheet><sheetData>${cells}</sheetData></worksheet>`,
    }),
  };
}

/** A one-page PDF whose page content is `content` (deflated). */
export function pdf(name: string, content: string): ChosenFile {
  const stream = deflateSync(Buffer.from(content, "latin1"));
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
    Buffer.concat([Buffer.from(`<< /Length ${stream.length} /Filter /FlateDecode >>\nstream\n`), stream, Buffer.from("\nendstream")]),
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  const chunks: Buffer[] = [Buffer.from("%PDF-1.4\n")];
  const offsets: number[] = [];
  let size = chunks[0]!.length;
  objects.forEach((object, index) => {
    const chunk = Buffer.concat([Buffer.from(`${index + 1} 0 obj\n`), Buffer.from(object), Buffer.from("\nendobj\n")]);
    offsets.push(size);
    size += chunk.length;
    chunks.push(chunk);
  });
  const xref = [`xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`, ...offsets.map((at) => `${String(at).padStart(10, "0")} 00000 n \n`)].join("");
  chunks.push(Buffer.from(`${xref}trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${size}\n%%EOF\n`));
  return { name, mimeType: "application/pdf", buffer: Buffer.concat(chunks) };
}

/** The PDF encrypted with a user password by qpdf. */
export function encrypted(file: ChosenFile): ChosenFile {
  const folder = mkdtempSync(path.join(tmpdir(), "korvel-qpdf-"));
  try {
    writeFileSync(path.join(folder, "plain.pdf"), file.buffer);
    execFileSync("qpdf", ["--encrypt", "user", "owner", "256", "--", path.join(folder, "plain.pdf"), path.join(folder, "locked.pdf")]);
    return { ...file, buffer: readFileSync(path.join(folder, "locked.pdf")) };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const savedFiles = fileURLToPath(new URL("../../tests/fixtures/converter/", import.meta.url));

/** A file of the converter's fixtures under a name of the user's; a ".gz" fixture is unpacked. */
export function saved(fixture: string, name: string, mimeType: string): ChosenFile {
  const bytes = readFileSync(path.join(savedFiles, fixture));
  return { name, mimeType, buffer: fixture.endsWith(".gz") ? gunzipSync(bytes) : bytes };
}
